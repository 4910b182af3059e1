#include "engine/transfer/dft.h"

#include <algorithm>

#include "engine/tn3270/inbound.h"
#include "engine/tn3270/interpreter.h"
#include "engine/trace.h"
#include "engine/transfer/transfer_state.h"

namespace vantro {
namespace {

namespace request {
constexpr Byte kOpen = 0x00;
constexpr Byte kClose = 0x41;
constexpr Byte kSetCursor = 0x45;
constexpr Byte kGet = 0x46;
constexpr Byte kInsert = 0x47;
}  // namespace request

constexpr Byte kTransferField = 0xD0;
constexpr Byte kInsertWithoutData = 0x11;
constexpr Byte kFileNameParameter = 0x03;
constexpr Byte kRepeatLastBlock = 0xFF;
constexpr std::size_t kRequestOffset = 3;
constexpr std::size_t kQualifierOffset = 4;
constexpr std::size_t kInsertDataOffset = 10;
constexpr std::size_t kGetHeaderLength = 16;
constexpr int kGetBlockReserve = 32;
constexpr std::string_view kDataFileName = "FT:DATA";
// The host's closing message of a transfer that it completed.
constexpr std::string_view kCompletedMessages[] = {"TRANS03", "TRANS04"};

namespace error {
constexpr std::uint16_t kGetPastEnd = 0x2200;
constexpr std::uint16_t kInsertRefused = 0x4700;
constexpr std::uint16_t kUnknownRequest = 0x5D00;
}  // namespace error

// One transfer runs at a time in the whole program, so the exchange state is the program's.
struct DftExchange {
    bool messageMode = false;
    std::uint16_t blockNumber = 0;
    long lastBlockStart = 0;
};
DftExchange exchange;

Bytes Reply() {
    return {kRecordType3270, ToInt(InboundKind::ReadModified), aid::kStructuredField};
}

void Send(Session& session, const Bytes& reply) {
    SendInboundRecord(session, reply);
}

void Acknowledge(Session& session, Byte type) {
    Bytes reply = Reply();
    Append(reply, Bytes{0x00, 0x05, kTransferField, type, 0x09});
    Send(session, reply);
}

void SendError(Session& session, Byte type, std::uint16_t code) {
    Bytes reply = Reply();
    Append(reply, Bytes{0x00, 0x09, kTransferField, type, 0x08, 0x69, 0x04});
    AppendWord(reply, code);
    Send(session, reply);
}

void AcknowledgeInsert(Session& session, std::uint16_t block) {
    Bytes reply = Reply();
    Append(reply, Bytes{0x00, 0x0B, kTransferField, request::kInsert, 0x05, 0x63, 0x06, 0x00, 0x00});
    AppendWord(reply, block);
    Send(session, reply);
}

void Open(ByteView field) {
    ByteReader reader(field);
    if (!reader.skip(kQualifierOffset + 1)) reader = ByteReader(ByteView());
    std::string name;
    while (!reader.atEnd()) {
        const Byte type = reader.readByte().value_or(0);
        const std::optional<Byte> length = reader.readByte();
        if (!length || *length < 2) break;
        const ByteView parameter = reader.readAtMost(*length - 2);
        if (type == kFileNameParameter) {
            name.assign(parameter.begin(), parameter.end());
            break;
        }
    }
    exchange.messageMode = name != kDataFileName;
    exchange.blockNumber = 0;
}

void Get(Session& session, bool repeat) {
    TransferState& state = StateOfTransfer(session);
    if (exchange.blockNumber == 0 && !repeat) {
        ShowXferFiles(session);
        TransferSeek(session, 0, 0);
    }
    if (repeat) {
        TransferSeek(session, exchange.lastBlockStart, 0);
    } else {
        ++exchange.blockNumber;
    }
    exchange.lastBlockStart = TransferSeek(session, 0, 1);
    const std::size_t room =
        static_cast<std::size_t>(std::max(1, session.profile.xferBlockSize - kGetBlockReserve));
    const Bytes data = state.abortRequested ? Bytes() : ReadTransferData(session, room);
    if (data.empty()) {
        StopAfterReadFailure(session);
        SendError(session, request::kGet, error::kGetPastEnd);
        return;
    }
    if (!repeat) state.bytes += data.size();
    Bytes reply = Reply();
    AppendWord(reply, static_cast<unsigned>(data.size() + kGetHeaderLength));
    Append(reply, Bytes{kTransferField, request::kGet, 0x05, 0x63, 0x06, 0x00, 0x00});
    AppendWord(reply, exchange.blockNumber);
    Append(reply, Bytes{0xC0, 0x80, 0x61});
    AppendWord(reply, static_cast<unsigned>(data.size() + 5));
    Append(reply, data);
    ShowXferCount(session);
    Send(session, reply);
}

void ShowHostMessage(Session& session, ByteView data) {
    TransferState& state = StateOfTransfer(session);
    const auto dollar = std::find(data.rbegin(), data.rend(), Byte{'$'});
    const ByteView message =
        dollar == data.rend() ? data : data.first(data.size() - 1 - (dollar - data.rbegin()));
    exchange.blockNumber = 0;
    const std::string_view text = AsText(message);
    const bool completed = std::ranges::any_of(
        kCompletedMessages, [text](std::string_view start) { return text.starts_with(start); });
    // A host that gives up closes its data file all the same, so only its message tells.
    if (!completed) state.wholeFileReceived = false;
    CloseTransferFile(session);
    ShowXferSummary(session);
    if (state.completionCode == completion::kRunning) {
        state.completionCode = completed ? completion::kDone : completion::kCancelled;
    }
    if (IsTracing()) {
        tprintf("[%i] DFT host message: %s\r\n", session.number(),
                std::string(message.begin(), message.end()).c_str());
    }
    if (EndsByItself(session)) {
        AcknowledgeInsert(session, 0);
        EndTransfer(session, 0);
        return;
    }
    ShowXferStatus(session, std::string(message.begin(), message.end()));
    ShowXferFinished(session, std::nullopt);
    AcknowledgeInsert(session, 0);
}

void Insert(Session& session, ByteView field) {
    TransferState& state = StateOfTransfer(session);
    if (exchange.blockNumber == 0 && !exchange.messageMode) ShowXferFiles(session);
    ByteReader reader(field);
    if (reader.skip(kQualifierOffset) && reader.peek() == kInsertWithoutData) return;
    const ByteView data = reader.skip(kInsertDataOffset - kQualifierOffset) ? reader.rest() : ByteView();
    if (exchange.messageMode) {
        ShowHostMessage(session, data);
        return;
    }
    if (!state.abortRequested && !WriteTransferData(session, data)) {
        state.abortRequested = true;
        if (session.block().transfer.progressDialog != 0)
            ShowMessage(&session, UiStringId::XferWriteFailed, MessageIcon::Error);
    }
    if (state.abortRequested) {
        SendError(session, request::kInsert, error::kInsertRefused);
        return;
    }
    state.bytes += data.size();
    ShowXferCount(session);
    ++exchange.blockNumber;
    AcknowledgeInsert(session, exchange.blockNumber);
}

}  // namespace

void HandleDftField(Session& session, ByteView field) {
    if (field.size() == 1 && field.front() == kRepeatLastBlock) {
        Get(session, true);
        return;
    }
    ByteReader reader(field);
    reader.skip(kRequestOffset);
    const std::optional<Byte> request = reader.readByte();
    if (!request) return;
    const Byte type = *request;
    if (IsTracing())
        tprintf("[%i] DFT request %2.2X, length %i\r\n", session.number(), type,
                static_cast<int>(field.size()));
    switch (type) {
        case request::kOpen:
            Open(field);
            Acknowledge(session, request::kOpen);
            break;
        case request::kSetCursor: break;
        case request::kGet: Get(session, false); break;
        case request::kInsert: Insert(session, field); break;
        case request::kClose:
            // The host closes the data file once it has sent all of it.
            if (!exchange.messageMode && session.block().transfer.direction == TransferDirection::Receive) {
                StateOfTransfer(session).wholeFileReceived = true;
            }
            Acknowledge(session, request::kClose);
            break;
        default: SendError(session, type, error::kUnknownRequest); break;
    }
}

}  // namespace vantro
