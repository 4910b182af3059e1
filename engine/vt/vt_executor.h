// The VT executor: carries out one command of the parser on a session's screen, cursor and modes.
#pragma once

#include "engine/session.h"
#include "engine/vt/vt_codes.h"
#include "engine/vt/vt_state.h"
#include "shared/bytes.h"

namespace vantro {

// One command: a character or C0 control (0-255) or a control function. The text is that of a string
// command.
void VtExecute(Session& session, int code, const VtParams& params, ByteView text = {});

// The first displayed position of the cursor page.
int VtViewBase(Session& session);
int VtLeftMargin(Session& session);
int VtRightMargin(Session& session);
bool VtCursorInMargins(Session& session);
void VtSyncCursorAddress(Session& session);
void VtHomeCursor(Session& session);

// Buffer positions; everything outside the buffer is left alone.
void VtMoveCells(Session& session, int destination, int source, int count);
void VtBlankCells(Session& session, int position, int count);
void VtSelectiveBlank(Session& session, int position, int count);
void VtInsertChars(Session& session, int row, int column, bool withinMargins, int count);
void VtDeleteChars(Session& session, int row, int column, bool withinMargins, int count);
void VtInsertLines(Session& session, int row, bool withinMargins, int count);
void VtDeleteLines(Session& session, int row, bool withinMargins, int count);
void VtScrollUp(Session& session);
void VtScrollDown(Session& session);

// Change marks for the painter. The row is a row of the cursor page; kVtAllRows marks all.
inline constexpr int kVtAllRows = 9999;
void VtMarkDirty(Session& session, int row);
void VtScrollToCursor(Session& session);

}  // namespace vantro
