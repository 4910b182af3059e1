#include "engine/host/receive.h"

#include <optional>
#include <utility>

#include "engine/frontend.h"
#include "engine/host/line_mode.h"
#include "engine/host/negotiation.h"
#include "engine/screen/changes.h"
#include "engine/telnet/connection.h"
#include "engine/telnet/send.h"
#include "engine/tn3270/interpreter.h"
#include "engine/tn5250/interpreter.h"
#include "engine/trace.h"
#include "engine/vt/vt_terminal.h"

namespace vantro {
namespace {

// TN3270E reasons of a negative response.
constexpr Byte kCommandReject = 0x00;
constexpr Byte kOperationCheck = 0x02;

bool CollectsRecords(Session& session, const Connection& connection) {
    return session.inBlockMode() || connection.ourOptions[ToByte(TelnetOption::Tn3270e)];
}

void StoreRecordByte(Connection& connection, Byte byte) {
    if (connection.recordTooLong) return;
    if (connection.record.size() >= kMaxRecordSize) {
        connection.recordTooLong = true;
        Bytes().swap(connection.record);
        return;
    }
    connection.record.push_back(byte);
}

void ReportRecordTooLong(Session& session) {
    tprintf("[%i] Record longer than %i bytes dropped.\r\n", session.number(),
            static_cast<int>(kMaxRecordSize));
    session.screen().error = DataStreamError::RecordTooLong;
    SetKeyboardLock(session, KeyboardLock::ProgramCheck);
}

DataStreamError Run3270Record(Session& session, ByteView prefix, ByteView data) {
    Bytes record(prefix.begin(), prefix.end());
    Append(record, data);
    return Process3270Record(session, record);
}

void Respond(Session& session, Byte responseFlag, unsigned sequenceNumber, DataStreamError result) {
    const bool failed = result != DataStreamError::None;
    if (responseFlag == ToByte(Tn3270eResponseFlag::AlwaysResponse) ||
        (responseFlag == ToByte(Tn3270eResponseFlag::ErrorResponse) && failed)) {
        const Byte reason = result == DataStreamError::BadCommand ? kCommandReject : kOperationCheck;
        TelnetSendResponse(session, failed, sequenceNumber, reason);
    }
}

void RouteTn3270eRecord(Session& session, ByteView record) {
    ByteReader reader(record);
    const std::optional<ByteView> header = reader.readBytes(kTn3270eHeaderSize);
    if (!header) return;
    const auto type = static_cast<Tn3270eDataType>((*header)[0]);
    const Byte responseFlag = (*header)[2];
    const unsigned sequenceNumber = (*header)[3] << 8 | (*header)[4];
    const ByteView data = reader.rest();
    Flag& sscpLu = session.screen().sscpLuMode;
    switch (type) {
        case Tn3270eDataType::Data3270: {
            if (!session.inBlockMode() || sscpLu) {
                sscpLu = false;
                TelnetSetBlockMode(session, true);
            }
            static constexpr Byte kPrefix[] = {kRecordType3270};
            Respond(session, responseFlag, sequenceNumber, Run3270Record(session, kPrefix, data));
            break;
        }
        case Tn3270eDataType::NvtData:
            sscpLu = false;
            if (session.inBlockMode()) TelnetSetBlockMode(session, false);
            NvtDisplay(session, data);
            if (responseFlag == ToByte(Tn3270eResponseFlag::AlwaysResponse)) {
                TelnetSendResponse(session, false, sequenceNumber, 0);
            }
            break;
        case Tn3270eDataType::SscpLuData: {
            if (!session.inBlockMode() || !sscpLu) {
                sscpLu = true;
                TelnetSetBlockMode(session, true);
            }
            // SSCP-LU text is shown as a Write that restores the keyboard.
            static constexpr Byte kPrefix[] = {kRecordType3270, 0xF1, 0x02};
            Respond(session, responseFlag, sequenceNumber, Run3270Record(session, kPrefix, data));
            break;
        }
        case Tn3270eDataType::BindImage:
            ConnectionOf(session).sequenceNumber = 0;
            tprintf("[%i] Bind Image received.\r\n", session.number());
            break;
        case Tn3270eDataType::Unbind: tprintf("[%i] Unbind message received.\r\n", session.number()); break;
        case Tn3270eDataType::Response:
            tprintf("[%i] Response message received.\r\n", session.number());
            break;
        case Tn3270eDataType::Request: tprintf("[%i] Request message received.\r\n", session.number()); break;
        default: break;
    }
}

void RouteRecord(Session& session, ByteView record) {
    if (session.is5250()) return Process5250Record(session, record);
    if (!session.is3270()) return;
    if (ConnectionOf(session).ourOptions[ToByte(TelnetOption::Tn3270e)]) {
        RouteTn3270eRecord(session, record);
        return;
    }
    static constexpr Byte kPrefix[] = {kRecordType3270};
    Run3270Record(session, kPrefix, record);
}

bool WantsNotifyBeep(const Session& session) {
    return session.profile.notify && session.profile.sound && !session.block().paint.hasFocus;
}

void OnRecordEnd(Session& session, Connection& connection) {
    // The record leaves the connection first: processing it may pump messages that read again.
    Bytes record = std::exchange(connection.record, {});
    const bool tooLong = std::exchange(connection.recordTooLong, false);
    if (tooLong) {
        ReportRecordTooLong(session);
    } else if (!record.empty() || CollectsRecords(session, connection)) {
        RouteRecord(session, record);
    }
    if (WantsNotifyBeep(session) && !session.isTransferring()) PlayBeep();
}

void OnNegotiation(Session& session, Connection& connection, Byte option) {
    const TelnetCommand verb = connection.pendingVerb;
    tprintf("[%i] Got %s %s\r\n", session.number(), std::string(TelnetCommandName(ToByte(verb))).c_str(),
            std::string(TelnetOptionName(option)).c_str());
    const std::optional<TelnetCommand> reply = TelnetNegotiate(session, verb, option);
    if (reply) {
        tprintf("[%i] Reply %s %s\r\n", session.number(),
                std::string(TelnetCommandName(ToByte(*reply))).c_str(),
                std::string(TelnetOptionName(option)).c_str());
        NetSend(session, Bytes{kIac, ToByte(*reply), option}, SendFraming::Raw);
    } else {
        tprintf("[%i] No reply\r\n", session.number());
    }
    if (!session.isVt()) TelnetCheckBlockMode(session);
}

// Line-mode data is shown in runs, each before whatever command follows it.
class NvtRun {
public:
    explicit NvtRun(Session& session) : session_(session) {}
    void add(Byte byte) { bytes_.push_back(byte); }
    void flush() {
        if (bytes_.empty()) return;
        NvtDisplay(session_, bytes_);
        bytes_.clear();
    }

private:
    Session& session_;
    Bytes bytes_;
};

void OnDataByte(Session& session, Connection& connection, Byte byte, NvtRun& nvt) {
    connection.dataSeen = true;
    if (CollectsRecords(session, connection)) {
        StoreRecordByte(connection, byte);
    } else {
        nvt.add(byte);
    }
}

void OnCommand(Session& session, Connection& connection, Byte byte, NvtRun& nvt) {
    connection.receiveState = ReceiveState::Data;
    switch (static_cast<TelnetCommand>(byte)) {
        case TelnetCommand::EndOfRecord: OnRecordEnd(session, connection); break;
        case TelnetCommand::Subnegotiation:
            connection.receiveState = ReceiveState::Subnegotiation;
            connection.subnegotiation.clear();
            tprintf("[%i] Got IAB SB ...\r\n", session.number());
            break;
        case TelnetCommand::Will:
        case TelnetCommand::Wont:
        case TelnetCommand::Do:
        case TelnetCommand::Dont:
            connection.pendingVerb = static_cast<TelnetCommand>(byte);
            connection.receiveState = ReceiveState::Option;
            break;
        case TelnetCommand::Iac: OnDataByte(session, connection, kIac, nvt); break;
        default:
            tprintf("[%i] Got IAC %s\r\n", session.number(), std::string(TelnetCommandName(byte)).c_str());
    }
}

}  // namespace

ReceiveResult TelnetReceive(Session& session, ByteView bytes) {
    Connection& connection = ConnectionOf(session);
    connection.dataSeen = false;
    // A terminal outside block mode tells its watchers of a change once for all that one read brought,
    // not once for each character that it shows.
    std::optional<NotificationHold> oneNotification;
    if (!session.inBlockMode()) oneNotification.emplace(session);
    NvtRun nvt(session);
    for (const Byte byte : bytes) {
        switch (connection.receiveState) {
            case ReceiveState::Data:
                if (byte == kIac) {
                    nvt.flush();
                    connection.receiveState = ReceiveState::Command;
                } else {
                    OnDataByte(session, connection, byte, nvt);
                }
                break;
            case ReceiveState::Command: OnCommand(session, connection, byte, nvt); break;
            case ReceiveState::Option:
                connection.receiveState = ReceiveState::Data;
                OnNegotiation(session, connection, byte);
                break;
            case ReceiveState::Subnegotiation:
                if (connection.subnegotiation.size() < kMaxSubnegotiation)
                    connection.subnegotiation.push_back(byte);
                if (byte == kIac) connection.receiveState = ReceiveState::SubnegotiationCommand;
                break;
            case ReceiveState::SubnegotiationCommand:
                if (byte == ToByte(TelnetCommand::SubnegotiationEnd)) {
                    connection.receiveState = ReceiveState::Data;
                    TelnetSubnegotiation(session);
                } else {
                    connection.receiveState = ReceiveState::Subnegotiation;
                }
                break;
            case ReceiveState::Disconnected: return ReceiveResult::Closed;
        }
        // What the bytes set off may have closed the connection meanwhile.
        if (connection.receiveState == ReceiveState::Disconnected) return ReceiveResult::Closed;
    }
    nvt.flush();
    if (!session.inBlockMode()) {
        VtRefreshScreen(session);
        if (WantsNotifyBeep(session)) PlayBeep();
    }
    return connection.dataSeen ? ReceiveResult::Data : ReceiveResult::NoData;
}

}  // namespace vantro
