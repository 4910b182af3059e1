#include "engine/tn3270/keyboard.h"

#include <algorithm>

#include "engine/frontend.h"
#include "engine/screen/changes.h"
#include "engine/screen/cursor.h"
#include "engine/screen/ebcdic.h"
#include "engine/screen/entry_assist.h"
#include "engine/screen/fields.h"
#include "engine/screen/type_ahead.h"
#include "engine/telnet/commands.h"
#include "engine/tn3270/inbound.h"
#include "engine/tn3270/pass_through.h"
#include "engine/tn3270/state.h"
#include "engine/translation.h"

namespace vantro {
namespace {

// The character set of the APL characters in the character-set plane.
constexpr Byte kAplCharacterSet = 1;

bool IsAttribute(const Session& session, int position) {
    return (session.planes().fieldAttributes[position] & attr::kAttribute) != 0;
}

void PlaceCursor(Session& session, int position) {
    MoveCursor(session, CursorMove::Place, 0, position);
}

bool IsAlaActive(const Session& session) {
    return session.profile.alaSupport;
}

void SetInsertMode(Session& session, bool on) {
    session.screen().insertMode = on;
    SetStatusIndicator(session, StatusIndicator::Insert);
    SetToolbarButtonCheck(session, FunctionCode::ToggleInsert, on);
}

std::optional<Byte> AidOf(FunctionCode code) {
    if (IsBetween(code, FunctionCode::Pf1, FunctionCode::Pf24)) {
        return aid::ProgramFunction(ToInt(code) - ToInt(FunctionCode::Pf1) + 1);
    }
    switch (code) {
        case FunctionCode::Enter: return aid::kEnter;
        case FunctionCode::Pa1: return aid::kPa1;
        case FunctionCode::Pa2: return aid::kPa2;
        case FunctionCode::Pa3: return aid::kPa3;
        case FunctionCode::Clear: return aid::kClear;
        case FunctionCode::TestRequest: return aid::kTestRequest;
        default: return std::nullopt;
    }
}

KeyResult SendAid(Session& session, Byte aid, AfterAid afterAid) {
    if (!session.screen().sscpLuMode) {
        Build3270InboundRecord(session, ReadType::Modified, aid);
    } else if (aid == aid::kEnter) {
        SendSscpLuInput(session);
    } else {
        PlayBeep(MessageIcon::Warning);
    }
    RecordMacroWait(session);
    if (session.profile.insert3278 && session.screen().insertMode) SetInsertMode(session, false);
    if (!session.isTransferring() && afterAid == AfterAid::WaitForUnlock) WaitForUnlock(session);
    return KeyResult::SentToHost;
}

// The refusals of the field operations are operator errors.
KeyResult Checked(Session& session, FieldResult result) {
    if (result == FieldResult::Done) return KeyResult::Done;
    KeyboardError(session, KeyboardLock::OperatorError);
    return KeyResult::Refused;
}

// The input field of the cursor, with its last position.
struct CursorField {
    FieldInfo info;
    int last;
};

std::optional<CursorField> InputFieldAt(const Session& session, int position) {
    FieldInfo info;
    if (!GetFieldInfoAt(session, position, &info) || info.length <= 0) return std::nullopt;
    return CursorField{info, info.first + info.length - 1};
}

bool IsNullOrBlankWithoutMark(const Session& session, int position) {
    const Byte code = session.planes().characters[position];
    return (code == ebcdic::kNull || code == ebcdic::kBlank) && !IsAlaPosition(session, position);
}

// Opens a null position at the cursor, when the field has room behind it.
bool PlainInsert(Session& session, int cursor, const CursorField& field) {
    const ScreenPlanes& planes = session.planes();
    int end = field.last;
    if (!session.profile.convertNulls) {
        for (int at = cursor; at <= field.last; ++at) {
            if (planes.characters[at] == ebcdic::kNull && !IsAlaPosition(session, at)) {
                end = at;
                break;
            }
        }
    }
    if (!session.profile.multiLineInsert) {
        end = std::min(end, cursor - cursor % session.columns() + session.columns() - 1);
    }
    if (!IsNullOrBlankWithoutMark(session, end)) return false;
    InsertInField(session, cursor, 1, true, end - cursor + 1);
    return true;
}

void AdvanceAfterTyping(Session& session, int cursor, const CursorField& field, Byte code) {
    const Profile& profile = session.profile;
    if (profile.entryAssist && profile.wordWrap && !session.screen().insertMode &&
        WordWrapOnType(session, cursor, code, false)) {
        PlaceCursor(session, cursor);
        return;
    }
    if (cursor != field.last) {
        MoveCursor(session, CursorMove::Right, 1, cursor);
        return;
    }
    if (code != ebcdic::kDup) {
        const int after = WrapPosition(session, field.last + 1);
        const Byte attribute = session.planes().fieldAttributes[after];
        const bool autoSkip =
            IsAttribute(session, after) &&
            (attribute & (attr::kProtected | attr::kNumeric)) == (attr::kProtected | attr::kNumeric);
        if (autoSkip || profile.alwaysAutoSkip) {
            NextInputField(session, cursor, &cursor);
        } else {
            cursor = after;
            for (int steps = 0; IsAttribute(session, cursor) && steps < session.screenSize(); ++steps) {
                cursor = WrapPosition(session, cursor + 1);
            }
        }
    }
    PlaceCursor(session, cursor);
}

// What is typed: in EBCDIC, or in the APL set, or in the ALA font.
struct TypedCode {
    Byte code;
    bool apl = false;
    bool ala = false;
};

void StoreCharacter(Session& session, int position, TypedCode typed) {
    const ScreenPlanes& planes = session.planes();
    PutInputChar(session, typed.code, position);
    planes.characterSets[position] = typed.apl ? kAplCharacterSet : 0;
    planes.outlines[position] = 0;
    if (typed.ala) planes.fieldAttributes[position] |= attr::kAlaMark;
    RepaintPosition(session, position);
}

bool Type(Session& session, TypedCode typed) {
    if (!session.is3270() || !session.inBlockMode()) return true;
    ScbScreenState& screen = session.screen();
    if (screen.keyboardLock != KeyboardLock::Free) {
        KeyboardError(session, screen.keyboardLock);
        return false;
    }
    screen.previousCursor = screen.cursor;
    if (typed.code == ebcdic::kNull) return true;
    int cursor = screen.cursor;
    std::optional<CursorField> field = InputFieldAt(session, cursor);
    if (!field) {
        KeyboardError(session, KeyboardLock::OperatorError);
        return false;
    }
    const Profile& profile = session.profile;
    const bool digitOrPunctuation =
        (typed.code >= 0x40 && typed.code <= 0x7F) || (typed.code >= 0xF0 && typed.code <= 0xF9);
    if ((field->info.formatWord & attr::kNumeric) && profile.respectNumeric &&
        (typed.apl || !digitOrPunctuation)) {
        KeyboardError(session, KeyboardLock::Numeric);
        return false;
    }
    if (screen.insertMode) {
        InsertRoom room = InsertRoom::NotHandled;
        if (profile.entryAssist && profile.wordWrap && !typed.apl) {
            room = InsertWithWordWrap(session, cursor, typed.code, false);
        }
        if (room == InsertRoom::Made) {
            screen.cursor = cursor;
            field = InputFieldAt(session, cursor);
        }
        if (room == InsertRoom::None || !field ||
            (room == InsertRoom::NotHandled && !PlainInsert(session, cursor, *field))) {
            KeyboardError(session, KeyboardLock::OperatorError);
            return false;
        }
    }
    StoreCharacter(session, cursor, typed);
    AdvanceAfterTyping(session, cursor, *field, typed.code);
    return true;
}

// ALA input gives the character's code in the ALA font.
bool TypeAla(Session& session, FunctionCode code) {
    return Type(session, {.code = static_cast<Byte>(ToInt(code) - kFirstAlaCode), .ala = true});
}

KeyResult Typed(bool accepted) {
    return accepted ? KeyResult::Done : KeyResult::Refused;
}

void FlipEntryAssist(Session& session) {
    Profile& profile = session.profile;
    profile.entryAssist = !profile.entryAssist;
    SetStatusIndicator(session, StatusIndicator::EntryAssist);
    SetStatusIndicator(session, StatusIndicator::WordWrap);
    SetToolbarButtonCheck(session, FunctionCode::ToggleEntryAssist, profile.entryAssist);
}

void FlipWordWrap(Session& session) {
    Profile& profile = session.profile;
    if (!profile.entryAssist) return;
    profile.wordWrap = !profile.wordWrap;
    SetStatusIndicator(session, StatusIndicator::WordWrap);
    SetToolbarButtonCheck(session, FunctionCode::ToggleWordWrap, profile.wordWrap);
}

void FlipAttributeDisplay(Session& session) {
    Flag& shown = session.screen().showAttributes;
    shown = !shown;
    InvalidateSession(session);
    SetToolbarButtonCheck(session, FunctionCode::ToggleAttribute, shown);
}

void FlipAplKeyboard(Session& session) {
    Flag& apl = session.screen().aplKeyboard;
    apl = !apl;
    SetToolbarButtonCheck(session, FunctionCode::ToggleAplKeyboard, apl);
    SetStatusIndicator(session, StatusIndicator::Apl);
}

// Attention and System Request interrupt the host, so the keys typed ahead for it are forgotten.
void ForgetTypedAhead(Session& session) {
    session.screen().aid = aid::kNone;
    TypeAheadClear(session);
}

void SendAttention(Session& session) {
    ForgetTypedAhead(session);
    TelnetSendAttention(session);
}

void SendSystemRequest(Session& session) {
    ForgetTypedAhead(session);
    SetKeyboardLock(session, KeyboardLock::WaitingForHost);
    TelnetSendSysReq(session);
}

// The functions that also work while the keyboard is locked; nothing when the code is none of them.
std::optional<KeyResult> RunLockFreeFunction(Session& session, FunctionCode code) {
    switch (code) {
        case FunctionCode::ToggleAttribute: FlipAttributeDisplay(session); break;
        case FunctionCode::ToggleEntryAssist: FlipEntryAssist(session); break;
        case FunctionCode::ToggleWordWrap: FlipWordWrap(session); break;
        case FunctionCode::Attention: SendAttention(session); break;
        case FunctionCode::IPause: return KeyResult::InteractivePause;
        case FunctionCode::PromptPassword: PromptPassword(session); break;
        case FunctionCode::ChangeGraphicsCursor: ChangeGraphicsCursor(session); break;
        case FunctionCode::SystemRequest: SendSystemRequest(session); break;
        case FunctionCode::ToggleAplKeyboard: FlipAplKeyboard(session); break;
        default: return std::nullopt;
    }
    NotifySessionChange(session, ChangeBits::Ps);
    return KeyResult::Done;
}

void EraseInput(Session& session) {
    const ScreenPlanes& planes = session.planes();
    const FieldList& fields = session.fields();
    const int size = session.screenSize();
    for (int index = 0; index < std::clamp(fields.count, 0, kMaxFields); ++index) {
        const FieldEntry& entry = fields.entries[index];
        const int first = std::clamp(entry.first, 0, size);
        const int end = std::clamp(entry.first + entry.length, first, size);
        std::fill(planes.characters.begin() + first, planes.characters.begin() + end, Byte{0});
        std::fill(planes.fieldAttributes.begin() + first, planes.fieldAttributes.begin() + end, Byte{0});
    }
    PlaceCursor(session, FirstInputPosition(session));
    InvalidateSession(session);
}

KeyResult Backspace(Session& session) {
    const int back = WrapPosition(session, session.screen().cursor - 1);
    if (DeleteInField(session, back, 1, true, session.profile.multiLineDelete) != FieldResult::Done) {
        KeyboardError(session, KeyboardLock::OperatorError);
        return KeyResult::Refused;
    }
    PlaceCursor(session, back);
    return KeyResult::Done;
}

// A marked rectangle is cleared instead.
KeyResult Delete(Session& session) {
    if (session.block().mouse.marked) {
        OnMenuCommand(session, MenuCommandId::Delete);
        return KeyResult::Done;
    }
    return Checked(session,
                   DeleteInField(session, session.screen().cursor, 1, true, session.profile.multiLineDelete));
}

KeyResult Duplicate(Session& session) {
    if (!Type3270EbcdicCharacter(session, ebcdic::kDup)) return KeyResult::Refused;
    PlaceCursor(session, TabToStop(session, session.screen().cursor));
    return KeyResult::Done;
}

// Where a word move from the cursor lands; the cursor itself when there is no word to go to.
int WordStart(const Session& session, FieldResult (*move)(const Session&, int, int*)) {
    int word = session.screen().cursor;
    move(session, session.screen().cursor, &word);
    return word;
}

void TypePassword(Session& session) {
    if (!IsNonDisplayAt(session, session.screen().cursor)) return;
    Type3270String(session, session.profile.password);
    if (session.profile.passwordFromPrompt) {
        session.profile.password.assign(session.profile.password.size(), '\0');
        session.profile.password.clear();
        session.profile.passwordFromPrompt = false;
    }
}

void MouseToCursor(Session& session) {
    const ScbMouse& mouse = session.block().mouse;
    MoveCursorToPoint(session, mouse.lastX, mouse.lastY, Caret::Place);
}

KeyResult RunUnlockedFunction(Session& session, FunctionCode code, AfterAid afterAid) {
    int cursor = session.screen().cursor;
    const Profile& profile = session.profile;
    switch (code) {
        case FunctionCode::CursorSelect:
            if (!session.screen().sscpLuMode) SelectorPen(session);
            break;
        case FunctionCode::Left: MoveCursor(session, CursorMove::Left, 1, cursor); break;
        case FunctionCode::Right: MoveCursor(session, CursorMove::Right, 1, cursor); break;
        case FunctionCode::Up: MoveCursor(session, CursorMove::Up, 1, cursor); break;
        case FunctionCode::Down: MoveCursor(session, CursorMove::Down, 1, cursor); break;
        case FunctionCode::FastLeft: MoveCursor(session, CursorMove::Left, 2, cursor); break;
        case FunctionCode::FastRight: MoveCursor(session, CursorMove::Right, 2, cursor); break;
        case FunctionCode::FastUp: MoveCursor(session, CursorMove::Up, 2, cursor); break;
        case FunctionCode::FastDown: MoveCursor(session, CursorMove::Down, 2, cursor); break;
        case FunctionCode::MoveToEnd: PlaceCursor(session, FieldEndPosition(session, cursor)); break;
        case FunctionCode::Newline: PlaceCursor(session, NewLineToMargin(session, cursor)); break;
        case FunctionCode::Home: PlaceCursor(session, FirstInputPosition(session)); break;
        case FunctionCode::WordRight: PlaceCursor(session, WordStart(session, WordRight)); break;
        case FunctionCode::WordLeft: PlaceCursor(session, WordStart(session, WordLeft)); break;
        case FunctionCode::Tab: PlaceCursor(session, TabToStop(session, cursor)); break;
        case FunctionCode::BackTab: PlaceCursor(session, BackTabToStop(session, cursor)); break;
        case FunctionCode::ToggleInsert: SetInsertMode(session, !session.screen().insertMode); break;
        case FunctionCode::EraseEof:
            return Checked(session, DeleteInField(session, cursor, session.screenSize(), true, true));
        case FunctionCode::EraseInput: EraseInput(session); break;
        case FunctionCode::Backspace: return Backspace(session);
        case FunctionCode::Delete: return Delete(session);
        case FunctionCode::DeleteWord:
            return Checked(session, DeleteWord(session, cursor, true, profile.multiLineDelete));
        case FunctionCode::Duplicate: return Duplicate(session);
        case FunctionCode::FieldMark: return Typed(Type3270EbcdicCharacter(session, ebcdic::kFieldMark));
        case FunctionCode::Substitute: return Typed(Type3270EbcdicCharacter(session, ebcdic::kSubstitute));
        case FunctionCode::Password: TypePassword(session); break;
        case FunctionCode::CancelPrinting: CancelHostPrinting(session); break;
        case FunctionCode::MouseToCursor: MouseToCursor(session); break;
        case FunctionCode::MoveCursorEnter:
            MouseToCursor(session);
            return SendAid(session, aid::kEnter, afterAid);
        case FunctionCode::MoveCursorCursorSelect:
            MouseToCursor(session);
            SelectorPen(session);
            break;
        case FunctionCode::LeftTab: PlaceCursor(session, LastFieldPositionBefore(session)); break;
        default:
            if (IsCharacter(code)) return Typed(Type3270Character(session, code));
            break;
    }
    return KeyResult::Done;
}

}  // namespace

KeyResult Run3270Function(Session& session, FunctionCode code, AfterAid afterAid) {
    ScbScreenState& screen = session.screen();
    screen.previousCursor = screen.cursor;

    if (IsAplCharacter(code)) {
        if (HasAplFont(session)) return Typed(Type3270Character(session, code));
        ShowMessage(&session, UiStringId::NoAplFont, MessageIcon::Information);
        return KeyResult::Done;
    }
    if (IsAlaCharacter(code)) {
        if (IsAlaActive(session)) return Typed(TypeAla(session, code));
        ShowMessage(&session, UiStringId::AlaNotActive, MessageIcon::Information);
        return KeyResult::Done;
    }
    if (const std::optional<KeyResult> common = RunCommonFunction(session, code)) return *common;
    if (const std::optional<KeyResult> result = RunLockFreeFunction(session, code)) return *result;

    if (screen.keyboardLock != KeyboardLock::Free) {
        KeyboardError(session, screen.keyboardLock);
        return KeyResult::Refused;
    }
    if (const std::optional<Byte> aid = AidOf(code)) return SendAid(session, *aid, afterAid);
    return RunUnlockedFunction(session, code, afterAid);
}

bool Type3270Character(Session& session, FunctionCode code) {
    if (IsAplCharacter(code))
        return Type(session, {.code = static_cast<Byte>(ToInt(code) - kFirstAplCode), .apl = true});
    if (!IsCharacter(code)) return true;
    return Type(session, {.code = AsciiToEbcdic(session, static_cast<Byte>(code))});
}

bool Type3270EbcdicCharacter(Session& session, Byte code) {
    return Type(session, {.code = code});
}

bool Type3270String(Session& session, std::string_view text) {
    for (const char character : text) {
        if (character == '\0') break;
        if (!Type3270Character(session, CharacterCode(static_cast<Byte>(character)))) return false;
    }
    return true;
}

void SelectorPen(Session& session) {
    const ScreenPlanes& planes = session.planes();
    int attributePosition = 0;
    IsProtectedAt(session, session.screen().cursor, &attributePosition);
    if (!IsAttribute(session, attributePosition)) return;
    const Byte display = planes.fieldAttributes[attributePosition] & attr::kDisplayMask;
    if (display != attr::kDetectable && display != attr::kIntensified) return;
    State3270(session).selectorPenField = attributePosition;
    const int designator = WrapPosition(session, attributePosition + 1);
    if (IsAttribute(session, designator)) return;
    // The pen marks its field as modified whether the field is protected or not.
    Byte& attribute = planes.fieldAttributes[attributePosition];
    switch (planes.characters[designator]) {
        case ebcdic::kNull:
        case ebcdic::kBlank:
            attribute |= attr::kModified;
            if (session.screen().keyboardLock == KeyboardLock::Free) {
                Build3270InboundRecord(session, ReadType::SelectorPen, aid::kSelectorPen);
                if (session.profile.insert3278 && session.screen().insertMode) SetInsertMode(session, false);
            }
            break;
        case ebcdic::kAmpersand:
            attribute |= attr::kModified;
            SendAid(session, aid::kEnter, AfterAid::Return);
            break;
        case ebcdic::kGreaterThan:
            planes.characters[designator] = ebcdic::kQuestionMark;
            attribute &= static_cast<Byte>(~attr::kModified);
            RepaintPosition(session, designator);
            break;
        case ebcdic::kQuestionMark:
            planes.characters[designator] = ebcdic::kGreaterThan;
            attribute |= attr::kModified;
            RepaintPosition(session, designator);
            break;
        default: break;
    }
}

}  // namespace vantro
