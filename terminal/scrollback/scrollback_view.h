// The scrollback view of a VT session window: the saved lines shown above the live screen, scrolled with
// key functions, the view keys and the vertical scroll bar, and lines hidden from it or shown again.
#pragma once

#include "engine/frontend.h"
#include "engine/session.h"
#include "shared/function_code.h"

namespace vantro {

// SetScrollbackView and RunScrollbackFunction, which the VT key sender calls, are in engine/frontend.h.
// Both scroll only while the view is shown; kScrollbackAll lines goes all the way.
void ScrollbackBack(Session& session, int lines, bool repaintAll);
void ScrollbackForward(Session& session, int lines, bool repaintAll);
// A WM_VSCROLL code and the thumb position that came with it.
void ScrollbackScrollBar(Session& session, int code, int position);
// Page Up, Page Down, Home, End, Up and Down scroll the view; false for any other key.
bool ScrollbackViewKey(Session& session, int virtualKey);
// Hides the saved lines in the marked rows and removes the marking, or shows all lines again.
void RefreshScrollbackLines(Session& session, bool hide);

}  // namespace vantro
