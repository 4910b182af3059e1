// Picking a cell of the session's screen for a dialog: while a page that takes picks shows, a left click
// on the session's screen goes to the dialog as UM_PICKCELL with the cell's position in wParam.
#pragma once

#include <windows.h>

#include "engine/session.h"

namespace vantro {

// A null window ends the picking.
void SetScreenPickTarget(Session& session, HWND target);

// While a dialog takes picks, the session window shows the hand pointer over its client area.
bool IsPickingScreen(Session& session);

// The session window's left click: true when a dialog took the cell.
bool OfferScreenPick(Session& session, int position);

}  // namespace vantro
