// The program's window classes, cursors, pop-up menus, clipboard format and registered messages.
#pragma once

#include <windows.h>

#include "shared/win32/handles.h"

namespace vantro {

inline constexpr char kClipboardFormatName[] = "GRANITE";

struct AppResources {
    HBRUSH lightGreyBrush = nullptr;
    HCURSOR moveCursor = nullptr;
    HCURSOR noMoveCursor = nullptr;
    HCURSOR handCursor = nullptr;
    HCURSOR arrowCursor = nullptr;
    // The pop-up menus of the right mouse button, for 3270 and 5250 sessions and for VT sessions.
    OwnedMenu trackMenu;
    OwnedMenu vtTrackMenu;
    UINT clipboardFormat = 0;
};

// False when a window class could not be registered.
bool RegisterAppResources(HINSTANCE instance);
// Nothing when they were never registered.
void UnregisterAppResources(HINSTANCE instance);

const AppResources& LoadedResources();

}  // namespace vantro
