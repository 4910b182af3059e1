#include "engine/telnet/commands.h"

#include "engine/telnet/connection.h"
#include "engine/telnet/send.h"

namespace vantro {
namespace {

constexpr Byte kIacByte = kIac;
constexpr Byte kAbortOutput = ToByte(TelnetCommand::AbortOutput);

}  // namespace

void TelnetSendSysReq(Session& session) {
    NetSend(session, Bytes{kIacByte, kAbortOutput}, SendFraming::Raw, SendPlace::Urgent);
}

void TelnetAbortOutput(Session& session) {
    ConnectionOf(session).timingMarkOutstanding = true;
    NetSend(
        session,
        Bytes{kIacByte, ToByte(TelnetCommand::Do), ToByte(TelnetOption::TimingMark), kIacByte, kAbortOutput},
        SendFraming::Raw, SendPlace::AtEnd);
}

}  // namespace vantro
