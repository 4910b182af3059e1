#include "engine/telnet/connection.h"
#include "engine/telnet/send.h"
#include "engine/tn3270/inbound.h"
#include "engine/tn3270/interpreter.h"
#include "shared/system_settings.h"

namespace vantro {
namespace {

constexpr Byte kIacByte = kIac;
constexpr Byte kBreak = ToByte(TelnetCommand::Break);
// The attention form that sends a PA1 record ahead of the break.
constexpr int kAttentionWithPa1 = 1;

}  // namespace

void SendInboundRecord(Session& session, ByteView record) {
    // The internal prefix, the record type and the kind, is ours alone.
    if (record.size() >= 2 && record[0] == kRecordType3270) record = record.subspan(2);
    NetSend(session, record);
}

void SendSscpLuInput(Session& session) {
    Bytes text;
    CollectSscpLuText(session, text);
    NetSend(session, text);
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

}  // namespace vantro
