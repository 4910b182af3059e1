// Small routines of the 16-bit program over a session: where the VT page and caret lie, the toolbar's
// requests, and a key map without the bindings that the built-in map makes anyway.
#pragma once

#include <windows.h>

#include "engine/session.h"
#include "shared/key_map.h"

namespace vantro {

// Always true when the page is no taller than the screen.
bool IsVtRowOnVisiblePage(Session& session, int row);
// The caret's top left in pixels of the grid: column times cell width, row times cell height.
POINT VtCaretPosition(const Session& session);

// Hands the request (WM_USER+1) to the session's toolbar when it has one that shows; 0 otherwise.
LRESULT ForwardToToolbar(const Session& session, WPARAM wParam, LPARAM lParam);

// Removes from all five lists each binding that the terminal's built-in map makes the same way.
void RemoveBuiltInBindings(KeyMap& map, TerminalClass terminal);

}  // namespace vantro
