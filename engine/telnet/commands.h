// The telnet commands that keys send.
#pragma once

#include "engine/session.h"

namespace vantro {

// IAC AO, out of band.
void TelnetSendSysReq(Session& session);
// Asks the host to discard its output: DO TIMING-MARK and IAC AO.
void TelnetAbortOutput(Session& session);

}  // namespace vantro
