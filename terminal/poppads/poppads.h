// Poppads: small always-on-top windows of buttons that run functions on the active session, up to five
// open at once, reopened at the next start; and the editor that builds and saves them.
#pragma once

#include <windows.h>

#include <string_view>

#include "engine/session.h"

namespace vantro {

// The menu commands: the built-in poppad, and a saved one chosen by name.
void OpenDefaultPoppad(Session& session);
void OpenCustomPoppad(Session& session);
// The session window's UM_OPENPOPPAD: creates the window of the loaded slot.
void CreatePoppadWindow(Session& session, int index);

bool IsPoppadOpen(std::string_view name);
// SW_RESTORE restores the minimised poppads, SW_MINIMIZE minimises all.
void ShowPoppads(int showCommand);
// Topmost while a session window has the focus.
void SetPoppadsTopmost(bool topmost);

// At the first paint of the first session window.
void OpenActivePoppads(Session& session);
// At program end: saves where each poppad is, closes it, and remembers which were open.
void CloseAllPoppads();

// The poppad editor.
void ShowPoppadEditor(Session& session);

}  // namespace vantro
