// Line mode: the session as a simple teletype for what the host sends outside block mode, and the local
// line editor for what the user types then.
#pragma once

#include "engine/session.h"
#include "shared/bytes.h"
#include "shared/function_code.h"

namespace vantro {

// Shows received line-mode bytes.
void NvtDisplay(Session& session, ByteView bytes);

// One character or control code; gives the cursor address after it.
int NvtWriteChar(Session& session, int code);

// A character typed in line mode.
void LineModeKey(Session& session, Byte character);

// A key function typed in line mode.
KeyResult LineModeFunction(Session& session, FunctionCode code);

}  // namespace vantro
