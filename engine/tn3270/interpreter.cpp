/*
 * Takes one 3270 record at a time, picks out the command and carries it out on the session's
 * screen, answering the host where it asked to read. Process3270Record checks the prefix and sends
 * structured fields one way and plain commands to Process3270Command, which handles reads and
 * erasures itself and lets writes continue into Write. The last command and WCC, a pending query
 * reply and the structured field flag are kept in the 3270 state, where later steps and records
 * find them. Failures are left in the screen's error field, sound the alarm and show in the status
 * line until the next record.
 */
#include "engine/tn3270/interpreter.h"

#include <algorithm>
#include <array>

#include "engine/frontend.h"
#include "engine/screen/fields.h"
#include "engine/screen/presentation_space.h"
#include "engine/tn3270/inbound.h"
#include "engine/tn3270/orders.h"
#include "engine/tn3270/pass_through.h"
#include "engine/tn3270/state.h"
#include "engine/tn3270/structured_fields.h"
#include "engine/trace.h"
#include "engine/transfer/transfer.h"
#include "shared/features.h"
#include "shared/text.h"

namespace vantro {
namespace {

namespace command {
// Each command has two codes, and the code below treats both alike.
constexpr Byte kWrite = 0x01, kWriteSna = 0xF1;
constexpr Byte kReadBuffer = 0x02, kReadBufferSna = 0xF2;
constexpr Byte kEraseWrite = 0x05, kEraseWriteSna = 0xF5;
constexpr Byte kReadModified = 0x06, kReadModifiedSna = 0xF6;
constexpr Byte kEraseWriteAlternate = 0x0D, kEraseWriteAlternateSna = 0x7E;
constexpr Byte kReadModifiedAll = 0x0E, kReadModifiedAllSna = 0x6E;
constexpr Byte kEraseAllUnprotected = 0x0F, kEraseAllUnprotectedSna = 0x6F;
constexpr Byte kWriteStructuredField = 0x11, kWriteStructuredFieldSna = 0xF3;
}  // namespace command

namespace wcc {
// Bits that combine: a WCC of 0x03 both clears the modified bits and frees the keyboard.
constexpr Byte kResetMdt = 0x01;
constexpr Byte kKeyboardRestore = 0x02;
constexpr Byte kSoundAlarm = 0x04;
constexpr Byte kReset = 0x40;
}  // namespace wcc

// Some hosts probe what kind of terminal answers with these bytes after any command byte.
constexpr std::array<Byte, 4> kIdentificationProbe = {0x83, 0x2B, 0x5B, 0xBE};
constexpr int kProbeReplyLength = 64;
// The answer is EBCDIC blanks but for its prefix, its AID and the terminal's name.
constexpr Byte kProbeFill = 0x40;
// The name must end within the reply: 52 plus its 5 bytes is 57, under the length of 64.
constexpr int kProbeNameOffset = 52;
constexpr std::array<Byte, 5> kProbeName = {0xE5, 0xE3, 0xF1, 0xF0, 0xF0};
// A write that sets the buffer address to the last position of a model 2 screen and then to 0 carries
// print data rather than screen data.
constexpr std::array<Byte, 6> kPrintMarker = {0x11, 0x5D, 0x7F, 0x11, 0x00, 0x00};

void RestoreKeyboard(Session& session) {
    session.screen().aid = aid::kNone;
    SetKeyboardLock(session, KeyboardLock::Free);
}

// The first two bytes are the internal prefix and are stripped on sending, so the host receives 62
// bytes with the name at offset 50.
void AnswerIdentificationProbe(Session& session) {
    Bytes reply(kProbeReplyLength, kProbeFill);
    reply[0] = kRecordType3270;
    reply[1] = ToInt(InboundKind::ReadModified);
    reply[2] = aid::kSysReq;
    std::ranges::copy(kProbeName, reply.begin() + kProbeNameOffset);
    SendInboundRecord(session, reply);
}

// Cells of a programmed-symbol set, whose shapes the host may have loaded anew since they were drawn.
bool ShowsProgrammedSymbols(const Session& session) {
    const std::span<const Byte> plane = session.planes().characterSets;
    const auto sets = plane.first(std::min(plane.size(), static_cast<std::size_t>(session.screenSize())));
    // Slot 0 is the base font and slot 1 the APL font; the others are loaded by the host.
    return std::ranges::any_of(sets, [](Byte set) { return (set & 0x0F) > 1; });
}

void EraseWrite(Session& session, Byte wccByte, bool alternate) {
    Tn3270State& state = State3270(session);
    // The old size, and whether graphics are shown, must be noted before the size switch and the
    // clearing below change them.
    const int rows = session.rows(), columns = session.columns();
    // The paint at the end of the record draws every cell that differs from what the window shows, so the
    // whole window is drawn again only for what cells do not cover: another screen size, a picture under
    // the text, or symbols whose shapes may have changed.
    const bool graphicsShown = session.block().graphics.bitmap != 0 || ShowsProgrammedSymbols(session);
    // The profile can force the alternate size on a plain erase/write too.
    SwitchScreenSize(session, !alternate && !session.profile.forceAlternateSize);
    const bool redrawWindow = graphicsShown || session.rows() != rows || session.columns() != columns;
    ClearPresentationSpace(session, redrawWindow, false);
    if (wccByte & wcc::kReset) {
        // Within a structured field the graphics are kept; the reply mode, the colour flag and the
        // keyboard are reset either way.
        if (!state.inStructuredField) ResetGraphics(session);
        state.replyMode = ReplyMode::Field;
        session.screen().extendedColorInUse = false;
        RestoreKeyboard(session);
    }
    state.queryReplyPending = false;
    MarkAllChanged(session);
    // A new screen shows its status row whole, as a redraw of the window would.
    if (!redrawWindow && session.updatesAllowed()) RedrawStatusLine(session);
}

CommandResult EraseAllUnprotected(Session& session, ByteView rest) {
    // The command stands alone or with a single zero byte: 0x6F and 0x6F 0x00 are accepted, 0x6F
    // 0x01 is refused before anything here is erased.
    if (rest.size() > 1 || (rest.size() == 1 && rest[0] != 0)) {
        session.screen().error = DataStreamError::BadAttribute;
        return CommandResult::OrderFailed;
    }
    RestoreKeyboard(session);
    State3270(session).queryReplyPending = false;
    EraseUnprotectedRange(session, 0, 0, MdtAction::Reset, true);
    Build3270FieldList(session);
    session.screen().cursor = FirstInputPosition(session);
    MarkAllChanged(session);
    return CommandResult::Done;
}

// A read changes the lock; the host asked for it, so the operator's state stays as it was.
void ReadKeepingLock(Session& session, ReadType type) {
    const KeyboardLock lock = session.screen().keyboardLock;
    // Building a modified reply sets the lock to WaitingForHost, which is why the lock is saved
    // first.
    Build3270InboundRecord(session, type);
    SetKeyboardLock(session, lock);
}

// Runs after a failed write as well, since the orders ahead of the bad one may already have
// changed fields and text.
void EndOfWrite(Session& session, const WriteOutcome& outcome) {
    // The next read buffer command looks at this to choose its starting position.
    State3270(session).readBufferFromAddress = outcome.onlySetBufferAddress;
    Build3270FieldList(session);
    if (State3270(session).lastWcc & wcc::kSoundAlarm) SoundAlarm(session);
    if (session.block().options.capturing && !IsDisabled(Feature::Capturing) && !session.isTransferring()) {
        CaptureScreen(session);
    }
    ScbScreenState& screen = session.screen();
    // Happens once, at the first write that stores data: the flag keeps later writes from freeing
    // the keyboard here, which then takes the WCC bit.
    if (!screen.hostDataReceived && outcome.dataStored) {
        screen.hostDataReceived = true;
        SetKeyboardLock(session, KeyboardLock::Free);
        AnnounceFirstHostData(session);
    }
}

CommandResult Write(Session& session, ByteReader& orders, std::size_t length) {
    Tn3270State& state = State3270(session);
    state.queryReplyPending = false;
    // The modified bits are cleared before the orders run, so that fields which this same write
    // marks as modified keep their mark.
    if (state.lastWcc & wcc::kResetMdt) {
        for (Byte& attribute : session.planes().fieldAttributes) attribute &= ~attr::kModified;
    }
    // The comparison is strict: the marker with nothing behind it is handled as ordinary orders.
    // Print data goes on without its marker and skips the end-of-write steps.
    if (orders.remaining() > kPrintMarker.size() && orders.startsWith(kPrintMarker)) {
        PassPrintReceive(session, orders.rest().subspan(kPrintMarker.size()));
        return CommandResult::Done;
    }
    const WriteOutcome outcome = InterpretOrders(session, orders);
    if (outcome.error != DataStreamError::None) session.screen().error = outcome.error;
    EndOfWrite(session, outcome);
    // The file transfer gets to look at the screen only when all orders were carried out.
    if (outcome.error == DataStreamError::None) TransferAfterWrite(session, length);
    return outcome.error == DataStreamError::None ? CommandResult::Done : CommandResult::OrderFailed;
}

}  // namespace

CommandResult Process3270Command(Session& session, ByteView bytes) {
    ByteReader reader(bytes);
    const std::optional<Byte> code = reader.readByte();
    // An empty command counts as done, not as an error.
    if (!code) return CommandResult::Done;
    if (IsTracing()) {
        tprintf("[%i] Decoding 3270 data stream. Len %i, Cmd: %2.2X, Wcc: %2.2X\r\n", session.number(),
                static_cast<int>(bytes.size()), *code, reader.peek().value_or(0));
    }
    // Tested before the WCC is taken off the reader, as the probe begins right behind the command
    // byte. The last command and WCC of the state stay as they were.
    if (reader.startsWith(kIdentificationProbe)) {
        AnswerIdentificationProbe(session);
        return CommandResult::Done;
    }
    Tn3270State& state = State3270(session);
    // Erase all unprotected checks everything behind its command byte, so this view is taken
    // before the WCC is read. A missing WCC counts as 0, with no bits set.
    const ByteView afterCommand = reader.rest();
    const Byte wccByte = reader.readByte().value_or(0);
    state.lastCommand = *code;
    state.lastWcc = wccByte;
    if (wccByte & wcc::kKeyboardRestore) RestoreKeyboard(session);

    switch (*code) {
        case command::kWrite:
        // A plain write starts at the cursor until an order sets another address.
        case command::kWriteSna: session.screen().bufferAddress = session.screen().cursor; break;
        case command::kReadBuffer:
        case command::kReadBufferSna:
            state.queryReplyPending = false;
            Build3270InboundRecord(session, ReadType::Buffer);
            return CommandResult::Done;
        case command::kEraseWrite:
        case command::kEraseWriteSna:
        case command::kEraseWriteAlternate:
        case command::kEraseWriteAlternateSna:
            StopTransparentPrinting(session);
            EraseWrite(session, wccByte,
                       *code == command::kEraseWriteAlternate || *code == command::kEraseWriteAlternateSna);
            // The screen is clear, so there is no MDT left to reset.
            state.lastWcc &= ~wcc::kResetMdt;
            break;
        case command::kReadModified:
        case command::kReadModifiedSna:
            // A pending query reply goes first, then an answer from the file transfer; only if
            // neither applies is the screen itself read.
            if (state.queryReplyPending) {
                Send3270QueryReply(session, {});
            } else if (!TransferAnswersReadModified(session)) {
                ReadKeepingLock(session, ReadType::Modified);
            }
            return CommandResult::Done;
        case command::kReadModifiedAll:
        case command::kReadModifiedAllSna:
            ReadKeepingLock(session, ReadType::ModifiedAll);
            return CommandResult::Done;
        case command::kEraseAllUnprotected:
        case command::kEraseAllUnprotectedSna: return EraseAllUnprotected(session, afterCommand);
        default: session.screen().error = DataStreamError::BadCommand; return CommandResult::UnknownCommand;
    }
    // Only the write and erase/write commands get here; the reader now stands behind the WCC, at
    // the first order.
    return Write(session, reader, bytes.size());
}

DataStreamError Process3270Record(Session& session, ByteView record) {
    if (IsTracing()) {
        tprintf("[%i] Processing 3270 data stream. Packet Type: %2.2X, Len: %i, 1st 16 bytes %s\r\n",
                session.number(), record.empty() ? 0 : record[0], static_cast<int>(record.size()),
                FormatHexBytes(record.first(std::min<std::size_t>(record.size(), 16))).c_str());
    }
    ScbScreenState& screen = session.screen();
    // The error of an earlier record is dropped before the prefix is checked, so even a record
    // that is then ignored clears it.
    if (screen.error != DataStreamError::None) {
        screen.error = DataStreamError::None;
        SetStatusIndicator(session, StatusIndicator::KeyboardLock);
    }
    // The minimum of two bytes also makes the look at commandOn[0] below valid.
    if (record.size() < 2 || record[0] != kRecordType3270) return DataStreamError::None;

    const NotificationHold hold(session);
    ClearSelection(session, false);
    MarkChanged(session, -1);

    Tn3270State& state = State3270(session);
    const ByteView commandOn = record.subspan(1);
    bool failed = false;
    if (commandOn[0] == command::kWriteStructuredField || commandOn[0] == command::kWriteStructuredFieldSna) {
        state.queryReplyPending = false;
        // EraseWrite reads this flag to keep the graphics, so it must be off again before the next
        // plain command; a return added between the two assignments would leave it on.
        state.inStructuredField = true;
        failed = Process3270StructuredFields(session, commandOn.subspan(1)) != DataStreamError::None;
        state.inStructuredField = false;
    } else {
        failed = Process3270Command(session, commandOn) != CommandResult::Done;
    }
    if (failed) {
        SoundAlarm(session);
        SetStatusIndicator(session, StatusIndicator::KeyboardLock);
    }
    // The flag goes off only after the repaint, so a request still pending at the end of the
    // record leads to a single repaint here, also when the command failed.
    if (session.block().paint.repaintPending) {
        NotifySessionChange(session, ChangeBits::Ps);
        RepaintScreen(session);
        session.block().paint.repaintPending = false;
    }
    if (session.updatesAllowed()) SetSessionCaret(session);
    return failed ? screen.error : DataStreamError::None;
}

}  // namespace vantro
