// The cell, line and scroll primitives of a VT session's buffer, on which the commands, the rectangle
// operations and the local keys build, and the change marks that tell the painter what to draw.
#pragma once

#include "engine/session.h"

namespace vantro {

// Buffer positions; everything outside the buffer is left alone.
void VtMoveCells(Session& session, int destination, int source, int count);
void VtBlankCells(Session& session, int position, int count);
void VtSelectiveBlank(Session& session, int position, int count);
void VtInsertChars(Session& session, int row, int column, bool withinMargins, int count);
void VtDeleteChars(Session& session, int row, int column, bool withinMargins, int count);
void VtInsertLines(Session& session, int row, bool withinMargins, int count);
void VtDeleteLines(Session& session, int row, bool withinMargins, int count);
// A line feed at the bottom margin or a reverse one at the top: the region moves by one line, and a line
// that leaves at the top goes to the scrollback.
void VtScrollUp(Session& session);
void VtScrollDown(Session& session);

// Change marks for the painter. The row is a row of the cursor page; kVtAllRows marks all.
inline constexpr int kVtAllRows = 9999;
void VtMarkDirty(Session& session, int row);
// After every command: with vertical coupling the view follows the cursor on a page taller than it.
void VtScrollToCursor(Session& session);

}  // namespace vantro
