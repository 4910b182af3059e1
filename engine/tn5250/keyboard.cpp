#include "engine/tn5250/keyboard.h"

#include <algorithm>

#include "engine/frontend.h"
#include "engine/screen/changes.h"
#include "engine/screen/cursor.h"
#include "engine/screen/ebcdic.h"
#include "engine/screen/entry_assist.h"
#include "engine/screen/fields.h"
#include "engine/screen/type_ahead.h"
#include "engine/tn5250/interpreter.h"
#include "engine/tn5250/replies.h"
#include "engine/tn5250/state.h"
#include "engine/translation.h"

namespace vantro {
namespace {

using enum OperatorError5250;

using ebcdic::kBlank;
using ebcdic::kDup;
using ebcdic::kFieldMark;
using ebcdic::kMinus;
using ebcdic::kPlus;
using ebcdic::kSubstitute;
constexpr Byte kZero = 0xF0;
constexpr Byte kTransparent = 0x80;

namespace shift = ffw::shift;

constexpr unsigned kAutoEnter = 0x0080;
constexpr unsigned kFieldExitRequired = 0x0040;
constexpr unsigned kFillMask = 0x0007;
constexpr unsigned kZeroFill = 5;
constexpr unsigned kBlankFill = 6;
constexpr unsigned kMandatoryFill = 7;

unsigned ShiftOf(unsigned formatWord) {
    return formatWord & ffw::kShiftMask;
}

bool IsMandatoryFill(unsigned formatWord) {
    return (formatWord & kFillMask) == kMandatoryFill;
}

bool IsFieldExitFamily(FunctionCode code) {
    return code == FunctionCode::FieldMinus || code == FunctionCode::FieldPlus ||
           code == FunctionCode::FieldExit;
}

// A refused key: reported to the host, and shown when the report went.
KeyResult Refuse(Session& session, OperatorError5250 code) {
    if (Report5250Error(session, code)) KeyboardError(session, KeyboardLock::OperatorError);
    return KeyResult::Refused;
}

TypeResult RefuseTyping(Session& session, OperatorError5250 code) {
    Refuse(session, code);
    return TypeResult::Refused;
}

void ClearFieldExitRequired(Session& session) {
    State5250(session).state &= ~Tn5250State::FieldExitRequired;
}

void SetInsert(Session& session, bool on) {
    session.screen().insertMode = on;
    SetStatusIndicator(session, StatusIndicator::Insert);
    SetToolbarButtonCheck(session, FunctionCode::ToggleInsert, on);
}

void Paint(Session& session, int position) {
    RepaintPosition(session, position);
}

std::optional<Byte> AidOf(FunctionCode code) {
    switch (code) {
        case FunctionCode::Enter: return aid5250::kEnter;
        case FunctionCode::Pa1: return aid5250::kPa1;
        case FunctionCode::Pa2: return aid5250::kPa2;
        case FunctionCode::Pa3: return aid5250::kPa3;
        case FunctionCode::Clear: return aid5250::kClear;
        case FunctionCode::RollDown: return aid5250::kRollDown;
        case FunctionCode::RollUp: return aid5250::kRollUp;
        case FunctionCode::Help: return aid5250::kHelp;
        case FunctionCode::Print: return aid5250::kPrint;
        default: break;
    }
    if (IsBetween(code, FunctionCode::Pf1, FunctionCode::Pf24)) {
        return aid5250::ProgramFunction(ToInt(code) - ToInt(FunctionCode::Pf1) + 1);
    }
    return std::nullopt;
}

// The keys that the System Request line refuses, with the code each reports.
std::optional<OperatorError5250> SystemRequestRefusal(FunctionCode code) {
    switch (code) {
        case FunctionCode::Attention:
        case FunctionCode::Help:
        case FunctionCode::Duplicate:
        case FunctionCode::PageUp:
        case FunctionCode::PageDown:
        case FunctionCode::RollUp:
        case FunctionCode::RollDown:
        case FunctionCode::Print:
        case FunctionCode::TestRequest:
        case FunctionCode::Pa1:
        case FunctionCode::Pa2:
        case FunctionCode::Pa3: return SystemRequestKey;
        case FunctionCode::FieldMinus: return FieldMinus;
        default: break;
    }
    if (IsBetween(code, FunctionCode::Pf1, FunctionCode::Pf24)) return SystemRequestKey;
    return std::nullopt;
}

bool Invited(const Session& session) {
    return !Has5250State(session, Tn5250State::NotInvited);
}

KeyResult SendAid(Session& session, Byte aid, AfterAid afterAid) {
    if (!Invited(session)) return KeyResult::Done;
    if (!Check5250MandatoryFill(session, FunctionCode::Enter)) return KeyResult::Refused;
    Send5250Aid(session, aid, State5250(session).pendingRead);
    if (session.block().recorder.recording) RecordMacroWait(session);
    if (session.profile.insert3278) SetInsert(session, false);
    if (!session.isTransferring() && afterAid == AfterAid::WaitForUnlock) WaitForUnlock(session);
    return KeyResult::SentToHost;
}

// Shifts the typed part of a field, which ends before the cursor, to the right end of `dataLength`
// positions, and fills the positions it leaves.
void RightAdjust(Session& session, const FieldInfo& field, int dataLength, Byte fill) {
    const std::span<Byte> characters = session.planes().characters;
    const int shiftBy = std::max(field.first - session.screen().cursor + dataLength, 0);
    if (shiftBy == 0) return;
    for (int at = field.first + dataLength - 1; at >= field.first; --at) {
        characters[at] = at - shiftBy >= field.first ? characters[at - shiftBy] : fill;
        Paint(session, at);
    }
}

KeyResult Leave(Session& session, FunctionCode code, int from, int to) {
    ClearFieldExitRequired(session);
    ScbScreenState& screen = session.screen();
    FieldInfo left;
    const bool inField = GetFieldInfoAt(session, from, &left) != nullptr;
    const bool outside = to < left.first || to >= left.first + left.length;
    if (inField && IsMandatoryFill(left.formatWord) && outside) {
        screen.cursor = from;
        if (!Check5250MandatoryFill(session, code)) return KeyResult::Refused;
    }
    screen.cursor = WrapPosition(session, to);
    SetSessionCaret(session);
    return KeyResult::Done;
}

// The position under the last mouse point.
int MousePosition(Session& session) {
    ScbScreenState& screen = session.screen();
    const int cursor = screen.cursor;
    const int previous = screen.previousCursor;
    MoveCursorToPoint(session, session.block().mouse.lastX, session.block().mouse.lastY, Caret::Leave);
    const int position = screen.cursor;
    screen.cursor = cursor;
    screen.previousCursor = previous;
    return position;
}

void TypePassword(Session& session) {
    if (!IsNonDisplayAt(session, session.screen().cursor)) return;
    Profile& profile = session.profile;
    for (const char character : profile.password) {
        if (character == '\0' ||
            Type5250Character(session, static_cast<Byte>(character)) != TypeResult::Typed)
            break;
    }
    if (profile.passwordFromPrompt) {
        std::ranges::fill(profile.password, '\0');
        profile.password.clear();
        profile.passwordFromPrompt = false;
    }
}

// Refused when not even the first Dup could be typed.
KeyResult Duplicate(Session& session) {
    const bool insert = session.screen().insertMode;
    session.screen().insertMode = false;
    KeyResult result = KeyResult::Done;
    FieldInfo field;
    if (GetFieldInfoAt(session, session.screen().cursor, &field)) {
        for (int typed = 0; typed < field.length; ++typed) {
            const int before = session.screen().cursor;
            if (Type5250Character(session, -kDup) != TypeResult::Typed) {
                if (typed == 0) result = KeyResult::Refused;
                break;
            }
            const int after = session.screen().cursor;
            if (after <= before || after >= field.first + field.length) break;
        }
    }
    session.screen().insertMode = insert;
    return result;
}

// Backspace deletes left of the cursor, Delete at it; a signed field keeps its sign position.
KeyResult DeleteCharacter(Session& session, bool backspace) {
    if (!backspace && session.block().mouse.marked) {
        OnMenuCommand(session, MenuCommandId::Delete);
        return KeyResult::Done;
    }
    ScbScreenState& screen = session.screen();
    FieldInfo field;
    if (!GetFieldInfoAt(session, screen.cursor, &field)) return Refuse(session, NotInInputField);
    const bool signedNumeric = ShiftOf(field.formatWord) == shift::kSignedNumeric;
    const int last = field.first + field.length - 1;
    if (signedNumeric && screen.cursor == last) return Refuse(session, SignPosition);
    const int at = backspace ? screen.cursor - 1 : screen.cursor;
    if (at < field.first) return Refuse(session, NotInInputField);
    const std::span<Byte> characters = session.planes().characters;
    const Byte sign = characters[last];
    if (DeleteInField(session, at, 1, true, session.profile.multiLineDelete) != FieldResult::Done) {
        return Refuse(session, NotInInputField);
    }
    if (signedNumeric && last > field.first) {
        characters[last - 1] = 0;
        characters[last] = sign;
    }
    screen.cursor = at;
    return KeyResult::Done;
}

KeyResult EraseInput(Session& session) {
    FieldList& list = session.fields();
    for (int index = 0; index < std::clamp(list.count, 0, kMaxFields); ++index) {
        const FieldEntry& entry = list.entries[index];
        if (entry.formatWord & ffw::kModified) FillPositions(session, entry.first, entry.length, 0);
    }
    session.screen().cursor = FirstInputPosition(session);
    MarkAllChanged(session);
    RepaintScreen(session);
    return KeyResult::Done;
}

// The functions that work whatever the keyboard lock; nothing when the code is not one of them.
std::optional<KeyResult> RunUnlockedFunction(Session& session, FunctionCode code) {
    ScbScreenState& screen = session.screen();
    Profile& profile = session.profile;
    switch (code) {
        case FunctionCode::Reset:
            Restore5250ErrorLine(session);
            screen.insertMode = false;
            SetKeyboardLock(session, KeyboardLock::Free);
            SetInsert(session, false);
            return KeyResult::Done;
        case FunctionCode::TestRequest:
            return Send5250TestRequest(session) ? KeyResult::SentToHost : KeyResult::Done;
        case FunctionCode::Attention:
            return Send5250Attention(session) ? KeyResult::SentToHost : KeyResult::Done;
        case FunctionCode::SystemRequest:
            if (!Has5250State(session, Tn5250State::SystemRequestLine)) Enter5250SystemRequest(session);
            return KeyResult::Done;
        case FunctionCode::ToggleAttribute:
            screen.showAttributes = !screen.showAttributes;
            MarkAllChanged(session);
            RepaintScreen(session);
            SetToolbarButtonCheck(session, code, screen.showAttributes);
            return KeyResult::Done;
        case FunctionCode::ToggleEntryAssist:
            profile.entryAssist = !profile.entryAssist;
            SetStatusIndicator(session, StatusIndicator::EntryAssist);
            SetStatusIndicator(session, StatusIndicator::WordWrap);
            SetToolbarButtonCheck(session, code, profile.entryAssist);
            return KeyResult::Done;
        case FunctionCode::ToggleWordWrap:
            if (profile.entryAssist) {
                profile.wordWrap = !profile.wordWrap;
                SetStatusIndicator(session, StatusIndicator::WordWrap);
                SetToolbarButtonCheck(session, code, profile.wordWrap);
            }
            return KeyResult::Done;
        case FunctionCode::IPause: return KeyResult::InteractivePause;
        case FunctionCode::PromptPassword: PromptPassword(session); return KeyResult::Done;
        default: return std::nullopt;
    }
}

// Moves and field functions; nothing when the code is not one of them. An AID to send comes back in
// `aid`.
std::optional<KeyResult> RunCursorFunction(Session& session, FunctionCode code, std::optional<Byte>& aid) {
    const int cursor = session.screen().cursor;
    const int columns = session.columns();
    int target = cursor;
    switch (code) {
        case FunctionCode::Left: target = cursor - 1; break;
        case FunctionCode::Right: target = cursor + 1; break;
        case FunctionCode::Up: target = cursor - columns; break;
        case FunctionCode::Down: target = cursor + columns; break;
        case FunctionCode::FastLeft: target = cursor - 2; break;
        case FunctionCode::FastRight: target = cursor + 2; break;
        case FunctionCode::FastUp: target = cursor - 2 * columns; break;
        case FunctionCode::FastDown: target = cursor + 2 * columns; break;
        case FunctionCode::Newline: target = NextRowField(session, cursor); break;
        case FunctionCode::Home:
            target = FirstInputPosition(session);
            if (target == cursor) return RunCursorFunction(session, FunctionCode::RecordBackspace, aid);
            break;
        case FunctionCode::WordRight: WordRight(session, cursor, &target); break;
        case FunctionCode::WordLeft: WordLeft(session, cursor, &target); break;
        case FunctionCode::Tab: target = TabToStop(session, cursor); break;
        case FunctionCode::BackTab: target = BackTabToStop(session, cursor); break;
        case FunctionCode::LeftTab: target = LastFieldPositionBefore(session); break;
        case FunctionCode::MouseToCursor:
        case FunctionCode::MoveCursorCursorSelect: target = MousePosition(session); break;
        case FunctionCode::MoveCursorEnter: {
            const KeyResult moved = Leave(session, code, cursor, MousePosition(session));
            if (moved == KeyResult::Done) aid = aid5250::kEnter;
            return moved;
        }
        case FunctionCode::FieldMinus:
        case FunctionCode::FieldPlus:
        case FunctionCode::FieldExit: {
            const KeyResult result = Run5250FieldExit(session, code);
            ClearFieldExitRequired(session);
            return result;
        }
        case FunctionCode::RecordBackspace:
            ClearFieldExitRequired(session);
            if (!Check5250MandatoryFill(session, code)) return KeyResult::Refused;
            if (Has5250State(session, Tn5250State::SystemRequestLine))
                return Refuse(session, SystemRequestKey);
            aid = aid5250::kRecordBackspace;
            return KeyResult::Done;
        default: return std::nullopt;
    }
    return Leave(session, code, cursor, target);
}

// Editing and the AID keys; nothing when the code is not one of them.
std::optional<KeyResult> RunFieldFunction(Session& session, FunctionCode code, std::optional<Byte>& aid) {
    ScbScreenState& screen = session.screen();
    if (const std::optional<Byte> key = AidOf(code)) {
        aid = key;
        return KeyResult::Done;
    }
    switch (code) {
        case FunctionCode::CursorSelect: return KeyResult::Done;
        case FunctionCode::MoveToEnd: screen.cursor = FieldEndPosition(session, screen.cursor); break;
        case FunctionCode::ToggleInsert: SetInsert(session, !screen.insertMode); break;
        case FunctionCode::EraseEof:
            if (!GetFieldInfoAt(session, screen.cursor, nullptr)) return Refuse(session, NotInInputField);
            DeleteInField(session, screen.cursor, session.screenSize(), true, true);
            break;
        case FunctionCode::EraseInput: return EraseInput(session);
        case FunctionCode::Backspace: return DeleteCharacter(session, true);
        case FunctionCode::Delete: return DeleteCharacter(session, false);
        case FunctionCode::DeleteWord:
            DeleteWord(session, screen.cursor, true, session.profile.multiLineDelete);
            break;
        case FunctionCode::Duplicate: return Duplicate(session);
        case FunctionCode::FieldMark: Type5250Character(session, -kFieldMark); break;
        case FunctionCode::Substitute: Type5250Character(session, -kSubstitute); break;
        case FunctionCode::Password: TypePassword(session); break;
        default:
            if (!IsCharacter(code)) return std::nullopt;
            return Type5250Character(session, ToInt(code)) == TypeResult::Typed ? KeyResult::Done
                                                                                : KeyResult::Refused;
    }
    return KeyResult::Done;
}

// Whether the character may go into a field of the format word; the code to report when not.
std::optional<OperatorError5250> CheckCharacter(unsigned formatWord, Byte character, bool signPosition) {
    const bool punctuation = IsNumericPunctuation(character) || character == 0;
    switch (ShiftOf(formatWord)) {
        case shift::kAlphaOnly:
            if (!IsEbcdicAlphabetic(character) && !punctuation) return AlphaOnly;
            break;
        case shift::kNumericOnly:
            if (!IsEbcdicDigit(character) && !punctuation && character != kPlus) return NumericOnly;
            break;
        case shift::kDigitsOnly:
            if (!IsEbcdicDigit(character)) return DigitsOnly;
            break;
        case shift::kSignedNumeric:
            if (signPosition) return SignPosition;
            if (!IsEbcdicDigit(character)) return SignedNumeric;
            break;
        case shift::kIo: return IoField;
        default: break;
    }
    return std::nullopt;
}

}  // namespace

TypeResult Type5250Character(Session& session, int code) {
    ScbScreenState& screen = session.screen();
    if (screen.keyboardLock != KeyboardLock::Free) {
        SetStatusIndicator(session, StatusIndicator::KeyboardLock);
        return TypeResult::Refused;
    }
    if (Has5250State(session, Tn5250State::FieldExitRequired)) {
        // The report clears the state, but Field Exit must still start behind the typed data, or the
        // last character typed would be erased.
        RefuseTyping(session, FieldExitRequired);
        State5250(session).state |= Tn5250State::FieldExitRequired;
        return TypeResult::Refused;
    }
    screen.previousCursor = screen.cursor;
    Byte character = code >= 0 ? AsciiToEbcdic(session, static_cast<Byte>(code)) : static_cast<Byte>(-code);
    if (character == 0) return TypeResult::Typed;

    FieldInfo field;
    const bool inField = GetFieldInfoAt(session, screen.cursor, &field) != nullptr;
    const bool unformatted = session.fields().count == 0 && screen.cursor != 0;
    if (!inField && !unformatted) return RefuseTyping(session, NotInInputField);
    const int end = field.first + field.length;
    const bool signedNumeric = ShiftOf(field.formatWord) == shift::kSignedNumeric;

    if (character == kDup) {
        if (!(field.formatWord & ffw::kDupEnabled)) return RefuseTyping(session, DupNotAllowed);
    } else {
        if ((field.formatWord & ffw::kMonocase) && IsEbcdicLower(character)) character |= 0x40;
        if (const std::optional<OperatorError5250> refusal =
                CheckCharacter(field.formatWord, character, screen.cursor == end - 1)) {
            return RefuseTyping(session, *refusal);
        }
    }

    const std::span<Byte> characters = session.planes().characters;
    if (screen.insertMode) {
        const bool multiLine = session.profile.multiLineInsert;
        const int rowEnd = (screen.cursor / session.columns() + 1) * session.columns();
        const int last = multiLine ? end - 1 : std::min(end, rowEnd) - 1;
        if (characters[last] != 0 && characters[last] != kBlank) return RefuseTyping(session, NoRoomToInsert);
        InsertInField(session, screen.cursor, 1, true, multiLine ? kSpanFieldEnd : kSpanFieldOrRowEnd);
    }

    SetFieldModified(session, screen.cursor);
    characters[screen.cursor] = character;
    session.planes().fieldAttributes[screen.cursor] &= ~kTransparent;
    Paint(session, screen.cursor);

    const int lastUsable = end - 1 - (signedNumeric ? 1 : 0);
    if (screen.cursor < lastUsable) {
        ++screen.cursor;
    } else if (field.formatWord & kAutoEnter) {
        Run5250Function(session, FunctionCode::Enter, AfterAid::WaitForUnlock);
    } else if ((field.formatWord & kFieldExitRequired) || signedNumeric) {
        State5250(session).state |= Tn5250State::FieldExitRequired;
    } else if (session.profile.autoSkip5250) {
        NextInputField(session, screen.cursor, &screen.cursor);
    }
    return TypeResult::Typed;
}

KeyResult Run5250Function(Session& session, FunctionCode code, AfterAid afterAid) {
    if (Has5250State(session, Tn5250State::SystemRequestLine)) {
        if (const std::optional<OperatorError5250> refusal = SystemRequestRefusal(code)) {
            if (Report5250Error(session, *refusal)) Restore5250ErrorLine(session);
            return KeyResult::SentToHost;
        }
    }
    if (Has5250State(session, Tn5250State::ErrorLineSaved) && code == FunctionCode::Help) {
        Report5250Error(session, DisplayedCode);
        return KeyResult::SentToHost;
    }
    session.screen().previousCursor = session.screen().cursor;
    if (const std::optional<KeyResult> common = RunCommonFunction(session, code);
        common && code != FunctionCode::Reset) {
        return *common;
    }
    if (const std::optional<KeyResult> result = RunUnlockedFunction(session, code)) {
        NotifySessionChange(session, ChangeBits::Ps);
        return *result;
    }
    std::optional<Byte> aid;
    if (code == FunctionCode::Help || code == FunctionCode::Print) {
        aid = AidOf(code);
    } else {
        if (session.screen().keyboardLock != KeyboardLock::Free) {
            SetStatusIndicator(session, StatusIndicator::KeyboardLock);
            return KeyResult::Refused;
        }
        std::optional<KeyResult> result = RunCursorFunction(session, code, aid);
        if (!result) result = RunFieldFunction(session, code, aid);
        if (!result) return KeyResult::Done;
        if (!aid || *result != KeyResult::Done) {
            NotifySessionChange(session, ChangeBits::Ps);
            return *result;
        }
    }
    return SendAid(session, *aid, afterAid);
}

KeyResult Run5250FieldExit(Session& session, FunctionCode code) {
    ScbScreenState& screen = session.screen();
    FieldInfo field;
    if (!GetFieldInfoAt(session, screen.cursor, &field)) return Refuse(session, NotInInputField);
    const unsigned shiftEdit = ShiftOf(field.formatWord);
    const bool minus = code == FunctionCode::FieldMinus;
    const bool signedNumeric = shiftEdit == shift::kSignedNumeric;
    if (minus && shiftEdit != shift::kNumericOnly && !signedNumeric) return Refuse(session, FieldMinus);
    if (IsMandatoryFill(field.formatWord) && screen.cursor != field.first &&
        !Check5250MandatoryFill(session, code)) {
        return KeyResult::Refused;
    }
    const std::span<Byte> characters = session.planes().characters;
    const int end = field.first + field.length;
    if ((field.formatWord & ffw::kMandatoryEnter) &&
        std::all_of(characters.begin() + field.first, characters.begin() + end,
                    [](Byte b) { return b == 0; })) {
        return Refuse(session, MandatoryEnterEmpty);
    }
    if (Has5250State(session, Tn5250State::FieldExitRequired))
        screen.cursor = std::min(screen.cursor + 1, end);
    if (screen.cursor < end) {
        FillPositions(session, screen.cursor, end - screen.cursor, 0);
        for (int at = screen.cursor; at < end; ++at) Paint(session, at);
    }
    const unsigned fillKind = field.formatWord & kFillMask;
    const std::optional<Byte> fill = fillKind == kZeroFill    ? std::optional<Byte>(kZero)
                                     : fillKind == kBlankFill ? std::optional<Byte>(kBlank)
                                                              : std::nullopt;
    if (signedNumeric) {
        RightAdjust(session, field, field.length - 1, fill.value_or(kBlank));
        characters[end - 1] = minus ? kMinus : kBlank;
        Paint(session, end - 1);
    } else if (fill) {
        RightAdjust(session, field, field.length, *fill);
    }
    if (shiftEdit == shift::kNumericOnly && minus) {
        characters[end - 1] = (characters[end - 1] & 0x0F) | 0xD0;
        Paint(session, end - 1);
    }
    if (field.formatWord & kAutoEnter) {
        screen.cursor = end - 1 - (signedNumeric ? 1 : 0);
        Run5250Function(session, FunctionCode::Enter, AfterAid::WaitForUnlock);
    } else {
        NextInputField(session, screen.cursor, &screen.cursor);
    }
    return KeyResult::Done;
}

bool Check5250MandatoryFill(Session& session, FunctionCode code) {
    const int cursor = session.screen().cursor;
    FieldInfo field;
    if (!GetFieldInfoAt(session, cursor, &field) || !IsMandatoryFill(field.formatWord) ||
        !(field.formatWord & ffw::kModified)) {
        return true;
    }
    std::optional<OperatorError5250> refusal;
    if (IsFieldExitFamily(code)) {
        if (cursor != field.first) {
            refusal = FieldExitPosition;
        } else if (code == FunctionCode::FieldMinus) {
            refusal = FieldMinus;
        }
    } else {
        const std::span<const Byte> characters = session.planes().characters;
        const auto begin = characters.begin() + field.first;
        if (std::find(begin, begin + field.length, Byte{0}) != begin + field.length) refusal = MandatoryFill;
    }
    if (!refusal) return true;
    Refuse(session, *refusal);
    return false;
}

}  // namespace vantro
