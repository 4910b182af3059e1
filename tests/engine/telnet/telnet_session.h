// Sessions for the tests of the telnet layer.
#pragma once

#include "engine/telnet/connection.h"
#include "tests/support/recording_frontend.h"

namespace vantro::test {

// A 3270 session that has agreed BINARY, TERMINAL-TYPE and END-OF-RECORD, as a plain TN3270 host does.
inline Session& BlockModeSession() {
    Session& session = StartSession(SessionType::Terminal3270);
    Connection& connection = ConnectionOf(session);
    for (const int option : {0, 24, 25}) connection.ourOptions.set(option);
    for (const int option : {0, 25}) connection.peerOptions.set(option);
    return session;
}

}  // namespace vantro::test
