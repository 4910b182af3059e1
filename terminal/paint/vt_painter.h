// The VT screen painter: draws the displayed rows of a VT session from their display cells, double lines
// stretched from a memory bitmap. It also moves the window's picture when the screen scrolls
// (ScrollVtScreen of the front end).
#pragma once

#include "engine/session.h"

namespace vantro {

enum class VtPaintMode {
    Everything = 0,  // marks all and repaints
    BuildOnly = 1,   // builds the cells into the frame copy that printing reads
    Marked = 3,      // draws the marked rows
};

void VtPaintScreen(Session& session, VtPaintMode mode);
// Paints one buffer position at once when it is in view on the displayed page.
void VtPaintCell(Session& session, int position);
bool VtCellVisible(Session& session, int position);

}  // namespace vantro
