// The session window: its class procedure, its creation and the start of a session in it.
#pragma once

#include <windows.h>

#include "engine/session.h"

namespace vantro {

// The class keeps the session's slot in this many window bytes, at offset 0.
inline constexpr int kSessionWindowBytes = sizeof(LONG);

LRESULT CALLBACK SessionWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Creates the window of the session's block, shown with the show command. On failure the block is freed.
bool CreateSessionWindow(Session& session, int showCommand, bool createToolbar);

// Prepares the block as its profile says, gives it a window when it has none, and posts the connect.
// False when the window could not be created.
bool StartNewSession(Session& session);

}  // namespace vantro
