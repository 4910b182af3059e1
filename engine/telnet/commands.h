// The telnet commands that keys send, and the SSCP-LU input record.
#pragma once

#include "engine/session.h"

namespace vantro {

// IAC AO, out of band.
void TelnetSendSysReq(Session& session);
// IAC IP under TN3270E, otherwise a break in the form that "Attn Format" names.
void TelnetSendAttention(Session& session);
// Asks the host to discard its output: DO TIMING-MARK and IAC AO.
void TelnetAbortOutput(Session& session);
// The text typed on an SSCP-LU screen, for the host.
void SendSscpLuInput(Session& session);

}  // namespace vantro
