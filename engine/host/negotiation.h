// Telnet option negotiation, the TERMINAL-TYPE and TN3270E subnegotiations, and block mode.
#pragma once

#include <optional>
#include <string>

#include "engine/session.h"
#include "engine/telnet/telnet_codes.h"

namespace vantro {

// Answers one WILL, WONT, DO or DONT. Gives the verb of the reply, or nothing when none is due.
std::optional<TelnetCommand> TelnetNegotiate(Session& session, TelnetCommand verb, Byte option);

// Enters or leaves block mode as the agreed options say.
void TelnetCheckBlockMode(Session& session);
void TelnetSetBlockMode(Session& session, bool on);

// The subnegotiation collected in the connection has ended.
void TelnetSubnegotiation(Session& session);

// The name to answer the request with (the first request is 0), for TERMINAL-TYPE or TN3270E
// DEVICE-TYPE; an LU name follows as the protocol has it.
std::string GetTerminalTypeName(const Session& session, int request, bool forTn3270e);

// A TN3270E response to the record with this sequence number.
void TelnetSendResponse(Session& session, bool negative, unsigned sequenceNumber, Byte reason);

}  // namespace vantro
