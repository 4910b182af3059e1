#include "engine/telnet/send.h"

#include <new>
#include <utility>

#include "engine/frontend.h"
#include "engine/screen/changes.h"
#include "engine/session.h"
#include "engine/telnet/connection.h"
#include "engine/telnet/socket_errors.h"
#include "engine/trace.h"
#include "shared/system_settings.h"

namespace vantro {
namespace {

constexpr std::string_view kSentCaption = "Send completed. Data follows:";

void AppendDoubled(Bytes& to, ByteView bytes) {
    for (const Byte byte : bytes) {
        to.push_back(byte);
        if (byte == kIac) to.push_back(kIac);
    }
}

Tn3270eDataType OutboundDataType(const Session& session) {
    if (session.screen().sscpLuMode) return Tn3270eDataType::SscpLuData;
    return session.inBlockMode() ? Tn3270eDataType::Data3270 : Tn3270eDataType::NvtData;
}

Bytes Frame(Session& session, ByteView data) {
    Connection& connection = ConnectionOf(session);
    Bytes framed;
    framed.reserve(data.size() + data.size() / 8 + 12);
    const bool tn3270e = connection.ourOptions[ToByte(TelnetOption::Tn3270e)];
    if (tn3270e) {
        framed = {ToByte(OutboundDataType(session)), 0, 0};
        const bool numbered = session.inBlockMode() &&
                              connection.tn3270eFunctions[static_cast<int>(Tn3270eFunction::Responses)];
        const unsigned number = numbered ? connection.sequenceNumber : 0;
        AppendDoubled(framed, Bytes{HighByte(number), LowByte(number)});
        if (numbered) connection.sequenceNumber = (number + 1) % kSequenceNumberLimit;
    }
    AppendDoubled(framed, data);
    // Under TN3270E every message ends with IAC EOR, its line-mode data too.
    if (session.inBlockMode() || tn3270e) Append(framed, {kIac, ToByte(TelnetCommand::EndOfRecord)});
    return framed;
}

void DumpSent(ByteView bytes) {
    if (Settings().hexDumps) TraceHexDump(kSentCaption, bytes);
}

void SendUrgent(Session& session, ByteView bytes) {
    const SocketWriteResult result = WriteToSocket(session, bytes, true);
    tprintf("[%i] Socket Send (Urgent). Session %s, Rc: %i\r\n", session.number(),
            session.profile.name.c_str(), result.error == 0 ? static_cast<int>(result.sent) : -1);
    DumpSent(bytes);
}

// All is out: a keyboard that waited for the send is now waiting for the host, or free in line mode.
void OnQueueEmpty(Session& session) {
    if (!session.screen().hostDataReceived || session.screen().keyboardLock != KeyboardLock::WaitingForHost)
        return;
    SetKeyboardLock(session, session.inBlockMode() ? KeyboardLock::System : KeyboardLock::Free);
}

}  // namespace

SendResult NetSend(Session& session, ByteView data, SendFraming framing, SendPlace place) {
    if (!session.isConnected() || (session.isVt() && !session.block().vt.online)) return SendResult::Done;
    if (Settings().testMode) {
        TraceHexDump(kSentCaption, data);
        return SendResult::Done;
    }
    try {
        Bytes unit = framing == SendFraming::Raw ? Bytes(data.begin(), data.end()) : Frame(session, data);
        if (place == SendPlace::Urgent) {
            SendUrgent(session, unit);
            return SendResult::Done;
        }
        ConnectionOf(session).sendQueue.push(std::move(unit), place);
    } catch (const std::bad_alloc&) {
        return SendResult::NoMemory;
    }
    NetFlush(session);
    return SendResult::Done;
}

void NetFlush(Session& session) {
    Connection& connection = ConnectionOf(session);
    if (connection.inReceive) return;
    SendQueue& queue = connection.sendQueue;
    if (queue.empty()) return;
    while (!queue.empty()) {
        const ByteView bytes = queue.next();
        const SocketWriteResult result = WriteToSocket(session, bytes, false);
        tprintf("[%i] Socket Send. Session %s, Rc: %i\r\n", session.number(), session.profile.name.c_str(),
                result.sent > 0 || result.error == 0 ? static_cast<int>(result.sent) : -1);
        DumpSent(bytes.first(result.sent));
        queue.consume(result.sent);
        if (result.error == kSocketWouldBlock) return;
        if (result.error != 0) {
            ReportSocketError(session, UiStringId::SendFailed, result.error);
            return;
        }
        // A socket that takes nothing and names no error is full all the same.
        if (result.sent == 0) return;
    }
    OnQueueEmpty(session);
}

void NetSetInReceive(Session& session, bool on) {
    const bool was = std::exchange(ConnectionOf(session).inReceive, on);
    if (was && !on) NetFlush(session);
}

void OnSocketWritable(Session& session) {
    if (!ConnectionOf(session).sendQueue.empty()) NetFlush(session);
}

}  // namespace vantro
