/*
 * Splits a Write Structured Field record into its fields and hands them to the code that handles
 * their type. Process3270StructuredFields checks the lengths and RouteField chooses by the type
 * byte; the first error returned stops the record and is kept in the screen block. An outbound
 * data stream field feeds its content back into the 3270 command interpreter. Queries are answered
 * by Send3270QueryReply, which keeps the request in the session state so that it can be answered
 * again.
 */
#include "engine/tn3270/structured_fields.h"

#include <algorithm>

#include "engine/frontend.h"
#include "engine/screen/changes.h"
#include "engine/tn3270/codes.h"
#include "engine/tn3270/inbound.h"
#include "engine/tn3270/interpreter.h"
#include "engine/tn3270/pass_through.h"
#include "engine/tn3270/query_replies.h"
#include "engine/tn3270/state.h"
#include "engine/trace.h"
#include "engine/transfer/pc_services.h"
#include "engine/transfer/transfer.h"

namespace vantro {
namespace {

namespace sf {
constexpr Byte kReadPartition = 0x01;
constexpr Byte kEraseReset = 0x03;
constexpr Byte kLoadProgrammedSymbols = 0x06;
constexpr Byte kSetReplyMode = 0x09;
constexpr Byte kCreatePartition = 0x0C;
constexpr Byte kExtended = 0x0F;
constexpr Byte kOutbound3270Ds = 0x40;
constexpr Byte kFileTransfer = 0xD0;
}  // namespace sf

// Two length bytes, the type byte and one more byte. RouteField reads indexes 2 and 3 without a
// check and relies on the caller having refused shorter fields.
constexpr std::size_t kHeaderLength = 4;
constexpr Byte kLargestPartition = 0x7E;
constexpr Byte kPcServices = 0x1F;

bool IsGraphicsData(Byte second) {
    return second == 0x0F || second == 0x10 || second == 0x11;
}

void SetReplyMode(Session& session, ByteView field) {
    ByteReader reader(field.subspan(kHeaderLength));
    const std::optional<Byte> mode = reader.readByte();
    // A field that ends before the mode byte leaves the reply mode as it was.
    if (!mode) return;
    Tn3270State& state = State3270(session);
    state.replyMode = static_cast<ReplyMode>(*mode);
    if (state.replyMode != ReplyMode::Character) return;
    // Clearing first keeps types of an earlier, longer list from surviving. Three listed types
    // fill three slots and leave two at 0; types past the fifth are ignored.
    state.replyAttributeTypes.fill(0);
    const ByteView types = reader.readAtMost(state.replyAttributeTypes.size());
    std::ranges::copy(types, state.replyAttributeTypes.begin());
    // Listing colour switches the screen to extended colour. Every position is marked changed
    // because all of them may now look different, and only on the first switch.
    if (std::ranges::find(types, attribute_type::kColor) != types.end() &&
        !session.screen().extendedColorInUse) {
        session.screen().extendedColorInUse = true;
        MarkAllChanged(session);
    }
}

DataStreamError Outbound3270Ds(Session& session, ByteView field) {
    if (field[3] > kLargestPartition) return DataStreamError::BadPartition;
    if (Process3270Command(session, field.subspan(kHeaderLength)) == CommandResult::Done) {
        return DataStreamError::None;
    }
    // A more exact error already in the screen block is preferred to the general one.
    return session.screen().error == DataStreamError::None ? DataStreamError::BadCommand
                                                           : session.screen().error;
}

DataStreamError RouteField(Session& session, ByteView field) {
    const Byte second = field[3];
    switch (field[2]) {
        case sf::kReadPartition: return Send3270QueryReply(session, field);
        // The result is dropped here, so a rejected symbol set does not stop the fields that
        // follow it.
        case sf::kLoadProgrammedSymbols: HandleGraphicsField(session, field); return DataStreamError::None;
        case sf::kEraseReset:
        case sf::kCreatePartition: return HandleGraphicsField(session, field);
        case sf::kSetReplyMode: SetReplyMode(session, field); return DataStreamError::None;
        case sf::kExtended:
            if (IsGraphicsData(second)) return HandleGraphicsField(session, field);
            if (second == kPcServices) RunPcService(session, field);
            return DataStreamError::None;
        case sf::kOutbound3270Ds: return Outbound3270Ds(session, field);
        case sf::kFileTransfer: return HandleTransferField(session, field);
        default: return DataStreamError::UnsupportedField;
    }
}

}  // namespace

DataStreamError Process3270StructuredFields(Session& session, ByteView fields) {
    ByteReader reader(fields);
    while (!reader.atEnd()) {
        const std::optional<std::uint16_t> declared = reader.readWord();
        // The length counts its own two bytes. A declared 0 means the rest of the record: with 10
        // bytes left after the length word, the field is 12 long.
        const std::size_t length = declared == 0 ? reader.remaining() + 2 : declared.value_or(0);
        if (IsTracing()) {
            tprintf("[%i] WSF %2.2x %2.2x, SF Len %i\r\n", session.number(), reader.peek().value_or(0),
                    reader.peek(1).value_or(0), static_cast<int>(length));
        }
        // The test against the minimum must come before the subtraction, since length is unsigned
        // and 0 or 1 would wrap to a huge value.
        if (!declared || length < kHeaderLength || length - 2 > reader.remaining()) {
            session.screen().error = DataStreamError::BadFieldLength;
            return DataStreamError::BadFieldLength;
        }
        // The field is rebuilt with its real length in front, so handlers see the usual layout
        // even when 0 was declared.
        Bytes field;
        AppendWord(field, static_cast<unsigned>(length));
        Append(field, *reader.readBytes(length - 2));
        const DataStreamError error = RouteField(session, field);
        if (error != DataStreamError::None) {
            session.screen().error = error;
            return error;
        }
    }
    return DataStreamError::None;
}

DataStreamError Send3270QueryReply(Session& session, ByteView readPartition) {
    Tn3270State& state = State3270(session);
    // Only a new request is checked and saved; it must have 0xFF in its fourth byte. An empty one
    // skips both and reuses the saved copy.
    if (!readPartition.empty()) {
        if (readPartition.size() < kHeaderLength || readPartition[3] != 0xFF) {
            session.screen().error = DataStreamError::BadPartition;
            return DataStreamError::BadPartition;
        }
        state.savedReadPartition.assign(readPartition.begin(), readPartition.end());
    }
    state.queryReplyPending = true;
    Bytes record = {kRecordType3270, ToInt(InboundKind::ReadModified), aid::kStructuredField};
    AppendQueryReplies(session, state.savedReadPartition, record);
    // The keyboard is locked before the reply goes out and stays so until the host's turn is over.
    SetKeyboardLock(session, KeyboardLock::WaitingForHost);
    SendInboundRecord(session, record);
    return DataStreamError::None;
}

}  // namespace vantro
