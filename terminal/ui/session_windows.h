// From sessions to their windows and back, and what is done to the menus of all of them.
#pragma once

#include <string_view>

#include "engine/session.h"
#include "shared/win32/handles.h"

namespace vantro {

// Null once the session has closed.
inline HWND WindowOf(const Session& session) {
    return FromHandle32<HWND>(session.block().header.window);
}

Session* SessionFromWindow(HWND window);

// Does nothing when the session has no window.
void PostToSession(const Session& session, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// The session window that was active last.
HWND MainWindow();
void SetMainWindow(HWND window);

// Sets the window title from the parts that the profile switches on.
void SetSessionTitle(Session& session);

// The caret of the profile's cursor type, one cell in size, put at the cursor.
void CreateSessionCaret(Session& session);

// Restores minimised windows first and asks again. Otherwise stacks all session windows from the top left
// of the screen, this session's last and so on top.
void CascadeSessionWindows(Session& session);

void CheckMenuItemInAllSessions(MenuCommandId command, bool checked);
// The item of a disabled feature stays grey.
void EnableMenuItemInAllSessions(MenuCommandId command, bool enabled);
void EnableMenuCommand(HMENU menu, MenuCommandId command, bool enabled);
void CheckMenuCommand(HMENU menu, MenuCommandId command, bool checked);

}  // namespace vantro
