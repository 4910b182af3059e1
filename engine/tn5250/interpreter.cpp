#include "engine/tn5250/interpreter.h"

#include <algorithm>
#include <cstring>

#include "engine/frontend.h"
#include "engine/screen/changes.h"
#include "engine/screen/fields.h"
#include "engine/screen/presentation_space.h"
#include "engine/telnet/send.h"
#include "engine/tn5250/data_stream.h"
#include "engine/tn5250/replies.h"
#include "engine/tn5250/screen_image.h"
#include "engine/tn5250/state.h"
#include "engine/trace.h"
#include "shared/features.h"
#include "shared/text.h"

namespace vantro {
namespace {

using namespace tn5250;

constexpr std::size_t kMinimumRecord = 10;
constexpr std::size_t kFixedHeader = 6;

namespace opcode {
constexpr Byte kInvite = 1, kOutputOnly = 2, kPutGet = 3, kSaveScreen = 4, kRestoreScreen = 5;
constexpr Byte kReadImmediate = 6, kReadScreen = 8, kCancelInvite = 10;
constexpr Byte kMessageLightOn = 11, kMessageLightOff = 12;
}  // namespace opcode

// Command bytes refused in each error state.
constexpr Tn5250State kWriteConflicts = Tn5250State::ErrorStateGroup;
constexpr Tn5250State kErrorCodeConflicts = Tn5250State::ErrorLineSaved | Tn5250State::SystemRequestLine;
constexpr Tn5250State kScreenImageConflicts = Tn5250State::SystemRequestLine;

void RejectCommand(Session& session, Byte code, unsigned category, unsigned detailCode) {
    tprintf("[%i] Command Reject. Cmd 0x%2.2X, AS Flags 0x%8.8lX, Rc %i %i\r\n", session.number(), code,
            static_cast<unsigned long>(State5250(session).state), category, detailCode);
    if (category != 0 || detailCode != 0) Report5250Error(session, category, detailCode);
}

Tn5250State& StateWord(Session& session) {
    return State5250(session).state;
}

void ShowMessageWaiting(Session& session) {
    session.screen().messageWaiting = Has5250State(session, Tn5250State::MessageWaiting);
    SetStatusIndicator(session, StatusIndicator::MessageWaiting);
}

void SetMessageWaiting(Session& session, bool on) {
    if (on) {
        StateWord(session) |= Tn5250State::MessageWaiting;
    } else {
        StateWord(session) &= ~Tn5250State::MessageWaiting;
    }
    ShowMessageWaiting(session);
}

void SetInsertMode(Session& session, bool on) {
    session.screen().insertMode = on;
    SetStatusIndicator(session, StatusIndicator::Insert);
}

void Clear5250Planes(Session& session, bool invalidate) {
    const ScreenPlanes& planes = session.planes();
    for (const std::span<Byte> plane : {planes.characters, planes.extendedAttributes, planes.fieldAttributes,
                                        planes.characterSets, planes.outlines}) {
        std::ranges::fill(plane, 0);
    }
    NotifySessionChange(session, ChangeBits::Ps);
    if (invalidate && session.updatesAllowed()) InvalidateSession(session);
}

void ClearUnit(Session& session, bool alternate) {
    Clear5250Planes(session, false);
    Clear5250FormatTable(session);
    ScbScreenState& screen = session.screen();
    SwitchScreenSize(session, !alternate);
    screen.bufferAddress = 0;
    screen.cursor = 1;
    session.planes().characters[0] = kBlankAttribute;
    // The error row follows the new size.
    State5250(session).errorRow = session.rows() - 1;
    State5250(session).savedErrorLine.reset();
    StateWord(session) &= ~Tn5250State::ErrorStateGroup;
    MarkAllChanged(session);
}

bool Roll5250Lines(Session& session, ByteReader& data) {
    const std::optional<ByteView> parameters = data.readBytes(3);
    if (!parameters) {
        RejectOrder(session, 0, detail::kBadRoll);
        return false;
    }
    const Byte control = (*parameters)[0];
    const int top = (*parameters)[1];
    const int bottom = (*parameters)[2];
    const int lines = control & 0x1F;
    if (top < 1 || bottom > session.rows() || bottom <= top || bottom - top < lines) {
        RejectOrder(session, 0, detail::kBadRoll);
        return false;
    }
    const int columns = session.columns();
    const int moved = (bottom - top + 1 - lines) * columns;
    const int upper = (top - 1) * columns;
    const int lower = (top - 1 + lines) * columns;
    if (control & 0x80) {
        MovePositions(session, lower, upper, moved);
    } else {
        MovePositions(session, upper, lower, moved);
    }
    for (int row = top - 1; row < bottom; ++row) MarkChanged(session, row * columns);
    return true;
}

bool WriteErrorCode(Session& session, ByteReader& data) {
    Save5250ErrorLine(session);
    SetInsertMode(session, false);
    SetKeyboardLock(session, KeyboardLock::System);
    const int size = session.screenSize();
    int position = ErrorRow5250(session) * session.columns();
    while (const std::optional<Byte> next = data.peek()) {
        if (*next == kEscape) break;
        if (*next == order::kInsertCursor) {
            const std::optional<ByteView> bytes = data.readBytes(3);
            const int row = bytes ? (*bytes)[1] : 0;
            const int column = bytes ? (*bytes)[2] : 0;
            if (row < 1 || row > session.rows() || column < 1 || column > session.columns()) {
                RejectOrder(session, order::kInsertCursor, detail::kBadPosition);
                return false;
            }
            session.screen().cursor = (row - 1) * session.columns() + column - 1;
        } else {
            data.skip(1);
            const bool stored = *next == 0x00 || *next == 0x1C || *next == 0x1F || *next >= 0x20;
            if (stored && position < size) {
                session.planes().characters[position] = *next;
                session.planes().fieldAttributes[position] &= ~kTransparent;
            }
        }
        ++position;
    }
    return true;
}

void SendCancelInvite(Session& session) {
    static constexpr Byte kRecord[] = {0x00, 0x0A, 0x12, 0xA0, 0x00, 0x00, 0x04, 0x00, 0x00, 0x0A};
    NetSend(session, kRecord);
}

void ReadNow(Session& session, Byte readCommand) {
    const KeyboardLock lock = session.screen().keyboardLock;
    Send5250ReadReply(session, aid5250::kNone, readCommand);
    SetKeyboardLock(session, lock);
}

// Gives false when the rest of the record is to be skipped.
bool RunCommand(Session& session, Byte code, ByteReader& data) {
    const auto conflicts = [&](Tn5250State bits) {
        if (!Has5250State(session, bits)) return false;
        RejectCommand(session, code, 0, 0);
        return true;
    };
    Tn5250Context& context = State5250(session);
    switch (code) {
        case command::kClearUnit: ClearUnit(session, false); return true;
        case command::kClearUnitAlternate:
            data.skip(1);
            ClearUnit(session, true);
            return true;
        case command::kClearFormatTable: Clear5250FormatTable(session); return true;
        case command::kWriteToDisplay: {
            if (conflicts(kWriteConflicts)) return false;
            const bool ok = WriteToDisplay(session, data);
            MarkAllChanged(session);
            return ok;
        }
        case command::kWriteErrorCode: {
            if (conflicts(kErrorCodeConflicts)) return false;
            const bool ok = WriteErrorCode(session, data);
            MarkChanged(session, ErrorRow5250(session) * session.columns());
            return ok;
        }
        case command::kSaveScreen:
            if (conflicts(kScreenImageConflicts)) return false;
            Send5250SaveScreen(session);
            return true;
        case command::kRestoreScreen: {
            if (conflicts(kScreenImageConflicts)) return false;
            const RestoreResult result = Restore5250Screen(session, data);
            if (result == RestoreResult::Bad) {
                RejectCommand(session, code, kDataCategory, detail::kBadPosition);
                return false;
            }
            MarkAllChanged(session);
            return result == RestoreResult::Done;
        }
        case command::kRoll:
            if (conflicts(kWriteConflicts)) return false;
            return Roll5250Lines(session, data);
        case read5250::kInputFields:
        case read5250::kMdtFields:
        case read5250::kMdtAlternate:
            context.pendingRead = code;
            data.skip(2);
            if (Has5250State(session, Tn5250State::ReadImmediate)) ReadNow(session, code);
            return true;
        case command::kReadScreen:
            if (conflicts(kWriteConflicts)) return false;
            Send5250ReadScreen(session);
            return true;
        case command::kReadScreenExtended:
            if (conflicts(kWriteConflicts)) return false;
            Send5250ReadScreenExtended(session);
            return true;
        case command::kReadImmediate:
        case command::kReadModifiedImmediateAlternate: ReadNow(session, code); return true;
        case command::kCopyToPrinter: PrintSessionScreen(session); return true;
        case command::kWriteStructuredField:
            Answer5250StructuredField(session, data.readRest());
            return false;
        case command::kWriteSingleStructuredField: {
            const std::optional<Byte> high = data.peek();
            const std::optional<Byte> low = data.peek(1);
            if (!high || !low) return false;
            const std::optional<ByteView> field = data.readBytes(*high << 8 | *low);
            if (!field || field->size() < 2) return false;
            Answer5250StructuredField(session, *field);
            return true;
        }
        default: RejectCommand(session, code, kCommandCategory, detail::kBadCommand); return true;
    }
}

void Run5250Commands(Session& session, ByteReader& data) {
    while (const std::optional<Byte> next = data.readByte()) {
        if (*next != kEscape) {
            RejectOrder(session, *next, detail::kNoEscape);
            tprintf("[%i] ESC cmd not preceeding operation! DS ignored\r\n", session.number());
            return;
        }
        const std::optional<Byte> code = data.readByte();
        if (!code || !RunCommand(session, *code, data)) return;
    }
}

void RunOperation(Session& session, Byte code, ByteReader& data) {
    Tn5250Context& context = State5250(session);
    switch (code) {
        case opcode::kInvite:
        case opcode::kPutGet:
            context.state &= ~Tn5250State::NotInvited;
            Run5250Commands(session, data);
            break;
        case opcode::kOutputOnly:
        case opcode::kSaveScreen:
        case opcode::kRestoreScreen:
        case opcode::kReadScreen: Run5250Commands(session, data); break;
        case opcode::kReadImmediate:
            context.state |= Tn5250State::ReadImmediate;
            Run5250Commands(session, data);
            context.state &= ~Tn5250State::ReadImmediate;
            break;
        case opcode::kCancelInvite:
            context.pendingRead = 0;
            context.state |= Tn5250State::NotInvited;
            SendCancelInvite(session);
            break;
        case opcode::kMessageLightOn: SetMessageWaiting(session, true); break;
        case opcode::kMessageLightOff: SetMessageWaiting(session, false); break;
        default: break;
    }
}

}  // namespace

void Apply5250ControlCharacters(Session& session, unsigned controls) {
    Tn5250State& state = StateWord(session);
    state &= ~Tn5250State::UnlockedByWrite;
    const unsigned clear = HighByte(controls) & 0xE0;
    const Byte second = LowByte(controls);
    if (clear != 0) {
        session.screen().aid = 0;
        SetKeyboardLock(session, KeyboardLock::System);
        FieldList& list = session.fields();
        for (int index = 0; index < std::clamp(list.count, 0, kMaxFields); ++index) {
            FieldEntry& entry = list.entries[index];
            const bool bypass = entry.formatWord & ffw::kBypass;
            const bool modified = entry.formatWord & ffw::kModified;
            const bool nullAll = clear == 0xA0 || clear == 0xE0;
            const bool nullModified = clear == 0x80 || clear == 0xC0;
            if ((nullAll && !bypass) || (nullModified && modified))
                FillPositions(session, entry.first, entry.length, 0);
            const bool resetAll = clear == 0x60 || clear == 0xE0;
            const bool resetInput = clear == 0x40 || clear == 0xA0 || clear == 0xC0;
            if (resetAll || (resetInput && !bypass)) entry.formatWord &= ~ffw::kModified;
        }
    }
    if (second & cc2::kUnlock) {
        state |= Tn5250State::UnlockedByWrite;
        session.screen().aid = 0;
        SetKeyboardLock(session, KeyboardLock::Free);
    }
    if (second & cc2::kAlarm) SoundAlarm(session);
    if (second & cc2::kMessageOff) state &= ~Tn5250State::MessageWaiting;
    if (second & cc2::kMessageOn) state |= Tn5250State::MessageWaiting;
    ShowMessageWaiting(session);
}

void Process5250Record(Session& session, ByteView record) {
    if (IsTracing()) {
        tprintf("[%i] Processing 5250 data stream. Len: %i, 1st 16 bytes %s\r\n", session.number(),
                static_cast<int>(record.size()),
                FormatHexBytes(record.first(std::min<std::size_t>(record.size(), 16))).c_str());
    }
    if (record.size() < kMinimumRecord) return;
    const NotificationHold hold(session);
    ClearSelection(session, false);
    if (!session.isTransferring()) CapturePreviousFrame(session);
    MarkChanged(session, -1);

    ByteReader header(record);
    const unsigned length = header.readWord().value_or(0);
    const unsigned type = header.readWord().value_or(0);
    header.skip(2);
    const Byte headerLength = header.readByte().value_or(0);
    const Byte flags = header.readByte().value_or(0);
    header.skip(1);
    const Byte code = header.readByte().value_or(0);
    tprintf("[%i] 5250 DS Header. lRecl %i, iRecType 0x%X, HdrLen %i, HdrFlags, 0x%X, OpCode %i\r\n",
            session.number(), static_cast<int>(length), type, headerLength, headerLength << 8 | flags, code);
    State5250(session).lastOpcode = code;

    const std::size_t dataStart = kFixedHeader + headerLength;
    if (dataStart > record.size()) {
        RejectCommand(session, code, kDataCategory, detail::kNoEscape);
    } else {
        ByteReader data(record.subspan(dataStart));
        RunOperation(session, code, data);
    }

    if (session.block().paint.repaintPending) {
        NotifySessionChange(session, ChangeBits::Ps);
        RepaintScreen(session);
        session.block().paint.repaintPending = false;
    }
    if (session.updatesAllowed()) SetSessionCaret(session);
}

void Reset5250FormatTable(Session& session) {
    FieldList& list = session.fields();
    list.entries.fill({});
    list.count = 1;
    list.entries[0] = {.first = 1, .length = session.screenSize() - 1, .extendedAttribute = kBlankAttribute};
    Tn5250Context& context = State5250(session);
    context.formatHeader.fill(0);
    context.resequenceStart = 0;
    context.commandKeyMask = 0;
    context.errorRow = 0;
    session.screen().insertCursor = -1;
}

void Clear5250FormatTable(Session& session) {
    Reset5250FormatTable(session);
    session.fields().count = 0;
    ScbScreenState& screen = session.screen();
    screen.lastAttributePosition = 0;
    SetKeyboardLock(session, KeyboardLock::System);
    StateWord(session) &= ~(Tn5250State::ErrorLineSaved | Tn5250State::ErrorCodeReported);
    SetInsertMode(session, false);
    screen.aid = 0;
    State5250(session).errorRow = session.rows() - 1;
}

int ErrorRow5250(const Session& session) {
    return std::clamp(State5250(session).errorRow, 0, std::max(session.rows() - 1, 0));
}

void Save5250ErrorLine(Session& session) {
    Tn5250Context& context = State5250(session);
    context.state |= Tn5250State::ErrorLineSaved;
    context.state &= ~Tn5250State::ErrorCodeReported;
    SavedErrorLine& saved = context.savedErrorLine.emplace();
    const ScreenPlanes& planes = session.planes();
    const int start = ErrorRow5250(session) * session.columns();
    const auto count = static_cast<std::size_t>(std::min(session.columns(), kSavedRowLength));
    std::memcpy(saved.characters.data(), planes.characters.data() + start, count);
    std::memcpy(saved.fieldAttributes.data(), planes.fieldAttributes.data() + start, count);
    std::memcpy(saved.extendedAttributes.data(), planes.extendedAttributes.data() + start, count);
    std::memcpy(saved.characterSets.data(), planes.characterSets.data() + start, count);
    saved.cursor = session.screen().cursor;
    saved.firstEntry = session.fields().entries[0];
    saved.count = session.fields().count;
}

void Restore5250ErrorLine(Session& session) {
    Tn5250Context& context = State5250(session);
    if (!context.savedErrorLine) return;
    const SavedErrorLine& saved = *context.savedErrorLine;
    const ScreenPlanes& planes = session.planes();
    const int start = ErrorRow5250(session) * session.columns();
    const auto count = static_cast<std::size_t>(std::min(session.columns(), kSavedRowLength));
    std::memcpy(planes.characters.data() + start, saved.characters.data(), count);
    std::memcpy(planes.fieldAttributes.data() + start, saved.fieldAttributes.data(), count);
    std::memcpy(planes.extendedAttributes.data() + start, saved.extendedAttributes.data(), count);
    std::memcpy(planes.characterSets.data() + start, saved.characterSets.data(), count);
    if (Has5250State(session, Tn5250State::SystemRequestLine)) {
        session.screen().cursor = std::clamp(saved.cursor, 0, session.screenSize() - 1);
        session.fields().entries[0] = saved.firstEntry;
        session.fields().count = saved.count;
        SetSessionCaret(session);
    }
    context.savedErrorLine.reset();
    context.state &= ~Tn5250State::ErrorStateGroup;
    ClearChangeMarks(session);
    MarkChanged(session, start);
    RepaintScreen(session);
}

void Store5250Header(Session& session, ByteView header) {
    if (header.empty() || header.size() > 7) return;
    Tn5250Context& context = State5250(session);
    context.formatHeader.fill(0);
    std::ranges::copy(header, context.formatHeader.begin());
    const std::array<Byte, 8>& bytes = context.formatHeader;
    context.errorRow = bytes[3] >= 1 && bytes[3] <= session.rows() ? bytes[3] - 1 : session.rows() - 1;
    context.resequenceStart = bytes[2];
    context.commandKeyMask =
        header.size() == 7 ? static_cast<std::uint32_t>(bytes[4] << 16 | bytes[5] << 8 | bytes[6]) : 0;
}

}  // namespace vantro
