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
// Printable characters (32-127, 160-255), each as if it were a command of its own.
void VtExecuteText(Session& session, ByteView characters, const VtParams& params);

// The first displayed position of the cursor page.
int VtViewBase(Session& session);
int VtLeftMargin(Session& session);
int VtRightMargin(Session& session);
bool VtCursorInMargins(Session& session);
void VtSyncCursorAddress(Session& session);
void VtHomeCursor(Session& session);

}  // namespace vantro
