// The telnet receive state machine: it answers negotiation, collects subnegotiations and records, and
// hands records to the session's engine and line-mode data to the line-mode display.
#pragma once

#include "engine/host/transport.h"
#include "engine/session.h"
#include "shared/bytes.h"

namespace vantro {

// One read's bytes. However the host's stream is cut into reads, the outcome is the same.
ReceiveResult TelnetReceive(Session& session, ByteView bytes);

}  // namespace vantro
