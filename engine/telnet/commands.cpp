#include "engine/telnet/commands.h"

#include "engine/telnet/connection.h"
#include "engine/telnet/send.h"
#include "engine/tn3270/inbound.h"
#include "shared/system_settings.h"

namespace vantro {
namespace {

constexpr Byte kIacByte = kIac;
constexpr Byte kAbortOutput = ToByte(TelnetCommand::AbortOutput);
constexpr Byte kBreak = ToByte(TelnetCommand::Break);
// The attention form that sends a PA1 record ahead of the break.
constexpr int kAttentionWithPa1 = 1;

}  // namespace

void TelnetSendSysReq(Session& session) {
    NetSend(session, Bytes{kIacByte, kAbortOutput}, SendFraming::Raw, SendPlace::Urgent);
}

void TelnetSendAttention(Session& session) {
    if (session.screen().sscpLuMode) return;
    Bytes command;
    if (ConnectionOf(session).ourOptions[ToByte(TelnetOption::Tn3270e)]) {
        command = {kIacByte, ToByte(TelnetCommand::InterruptProcess)};
    } else if (Settings().attentionFormat == kAttentionWithPa1) {
        command = {aid::kPa1, kIacByte, ToByte(TelnetCommand::EndOfRecord), kIacByte, kBreak};
    } else {
        command = {kIacByte, kBreak, kIacByte, ToByte(TelnetCommand::DataMark)};
    }
    NetSend(session, command, SendFraming::Raw, SendPlace::InFront);
}

void TelnetAbortOutput(Session& session) {
    ConnectionOf(session).timingMarkOutstanding = true;
    NetSend(
        session,
        Bytes{kIacByte, ToByte(TelnetCommand::Do), ToByte(TelnetOption::TimingMark), kIacByte, kAbortOutput},
        SendFraming::Raw, SendPlace::AtEnd);
}

void SendSscpLuInput(Session& session) {
    Bytes text;
    CollectSscpLuText(session, text);
    NetSend(session, text);
}

}  // namespace vantro
