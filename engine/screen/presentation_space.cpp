#include "engine/screen/presentation_space.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/frontend.h"
#include "engine/screen/changes.h"
#include "engine/screen/fields.h"
#include "engine/translation.h"
#include "engine/vt/vt_executor.h"
#include "shared/scoped_value.h"

namespace vantro {
namespace {

// A position that reads as nothing, which becomes a blank at the end.
constexpr char kNothing = '\0';

enum class EscapeSet { Plain, A, S };

struct EscapeKey {
    char letter;
    EscapeSet set;
    FunctionCode code;
};

using enum FunctionCode;

// Letters that stand for no key (code None) are accepted and do nothing.
constexpr EscapeKey kEscapeKeys[] = {
    {'B', EscapeSet::Plain, BackTab},     {'C', EscapeSet::Plain, Clear},
    {'D', EscapeSet::Plain, Delete},      {'E', EscapeSet::Plain, Enter},
    {'F', EscapeSet::Plain, EraseEof},    {'G', EscapeSet::Plain, None},
    {'H', EscapeSet::Plain, Help},        {'I', EscapeSet::Plain, ToggleInsert},
    {'J', EscapeSet::Plain, NextSession}, {'K', EscapeSet::Plain, None},
    {'L', EscapeSet::Plain, Left},        {'M', EscapeSet::Plain, None},
    {'N', EscapeSet::Plain, Newline},     {'O', EscapeSet::Plain, None},
    {'P', EscapeSet::Plain, Print},       {'Q', EscapeSet::Plain, None},
    {'R', EscapeSet::Plain, Reset},       {'T', EscapeSet::Plain, Tab},
    {'U', EscapeSet::Plain, Up},          {'V', EscapeSet::Plain, Down},
    {'W', EscapeSet::Plain, None},        {'X', EscapeSet::Plain, None},
    {'Y', EscapeSet::Plain, None},        {'Z', EscapeSet::Plain, Right},
    {'0', EscapeSet::Plain, Home},        {'1', EscapeSet::Plain, Pf1},
    {'2', EscapeSet::Plain, Pf2},         {'3', EscapeSet::Plain, Pf3},
    {'4', EscapeSet::Plain, Pf4},         {'5', EscapeSet::Plain, Pf5},
    {'6', EscapeSet::Plain, Pf6},         {'7', EscapeSet::Plain, Pf7},
    {'8', EscapeSet::Plain, Pf8},         {'9', EscapeSet::Plain, Pf9},
    {'a', EscapeSet::Plain, Pf10},        {'b', EscapeSet::Plain, Pf11},
    {'c', EscapeSet::Plain, Pf12},        {'d', EscapeSet::Plain, Pf13},
    {'e', EscapeSet::Plain, Pf14},        {'f', EscapeSet::Plain, Pf15},
    {'g', EscapeSet::Plain, Pf16},        {'h', EscapeSet::Plain, Pf17},
    {'i', EscapeSet::Plain, Pf18},        {'j', EscapeSet::Plain, Pf19},
    {'k', EscapeSet::Plain, Pf20},        {'l', EscapeSet::Plain, Pf21},
    {'m', EscapeSet::Plain, Pf22},        {'n', EscapeSet::Plain, Pf23},
    {'o', EscapeSet::Plain, Pf24},        {'u', EscapeSet::Plain, RollUp},
    {'v', EscapeSet::Plain, RollDown},    {'x', EscapeSet::Plain, Pa1},
    {'y', EscapeSet::Plain, Pa2},         {'z', EscapeSet::Plain, Pa3},
    {'F', EscapeSet::A, EraseInput},      {'H', EscapeSet::A, SystemRequest},
    {'J', EscapeSet::A, CursorSelect},    {'L', EscapeSet::A, FastLeft},
    {'Z', EscapeSet::A, FastRight},       {'y', EscapeSet::A, WordRight},
    {'z', EscapeSet::A, WordLeft},        {'Q', EscapeSet::A, Attention},
    {'-', EscapeSet::A, FieldMinus},      {'+', EscapeSet::A, FieldPlus},
    {'E', EscapeSet::A, FieldExit},       {'t', EscapeSet::A, PrintScreen},
    {'<', EscapeSet::A, RecordBackspace}, {'1', EscapeSet::A, None},
    {'x', EscapeSet::S, Duplicate},       {'y', EscapeSet::S, FieldMark},
};

std::optional<FunctionCode> EscapeKeyFunction(char letter, EscapeSet set) {
    for (const EscapeKey& key : kEscapeKeys) {
        if (key.letter == letter && key.set == set) return key.code;
    }
    return std::nullopt;
}

bool IsOnScreen(const Session& session, int position) {
    return position >= 0 && position < session.screenSize();
}

bool IsBlockModeScreen(const Session& session) {
    return (session.is3270() || session.is5250()) && session.inBlockMode();
}

bool IsFieldAttribute3270(const Session& session, int position) {
    return (session.planes().fieldAttributes[position] & attr::kAttribute) != 0;
}

bool IsUnformatted3270(const Session& session) {
    return session.screen().lastAttributePosition == 0 && !IsFieldAttribute3270(session, 0);
}

// The positions of all 3270 field attributes, in order.
std::vector<int> AttributePositions3270(const Session& session) {
    std::vector<int> positions;
    for (int position = 0; position < session.screenSize(); ++position) {
        if (IsFieldAttribute3270(session, position)) positions.push_back(position);
    }
    return positions;
}

void ReadRow3270(const Session& session, int start, int columns, bool tabs, std::string& row) {
    const ScreenPlanes& planes = session.planes();
    int attributePosition = 0;
    IsProtectedAt(session, start, &attributePosition);
    Byte governing =
        IsFieldAttribute3270(session, attributePosition) ? planes.fieldAttributes[attributePosition] : 0;
    for (int column = 0; column < columns; ++column) {
        const int position = start + column;
        if (IsFieldAttribute3270(session, position)) {
            governing = planes.fieldAttributes[position];
            row[column] = tabs ? '\t' : kNothing;
        } else if ((governing & attr::kDisplayMask) == attr::kNonDisplay) {
            row[column] = kNothing;
        } else {
            row[column] = static_cast<char>(EbcdicToAscii(session, planes.characters[position]));
        }
    }
}

void ReadRow5250(const Session& session, int start, int columns, std::string& row) {
    Byte governing = Get5250AttributeAt(session, start);
    for (int column = 0; column < columns; ++column) {
        const Byte code = session.planes().characters[start + column];
        if (Is5250Attribute(code)) {
            governing = code;
            row[column] = kNothing;
        } else {
            row[column] =
                IsNonDisplay5250(governing) ? kNothing : static_cast<char>(EbcdicToAscii(session, code));
        }
    }
}

// A row of the VT screen as it is shown: the displayed page from the view top.
void ReadRowVt(Session& session, int row, std::string& text) {
    const std::span<const Byte> plane = session.planes().characters;
    const std::size_t start = static_cast<std::size_t>(VtViewBase(session)) + row * kVtRowLength;
    for (std::size_t column = 0; column < text.size() && start + column < plane.size(); ++column) {
        const Byte code = plane[start + column];
        text[column] = code == 0 ? ' ' : static_cast<char>(code);
    }
}

// The field's first data position and its length, up to the next attribute.
std::optional<std::pair<int, int>> FieldExtent(Session& session, int field) {
    if (session.is3270() && IsUnformatted3270(session)) return std::nullopt;
    const int before = GetFieldPos(session, field);
    if (before < 0) return std::nullopt;
    const int size = session.screenSize();
    const int first = (before + 1) % size;
    int length = 0;
    while (length < size && !IsAttributePosition(session, (first + length) % size)) ++length;
    return std::pair{first, length};
}

}  // namespace

KeystrokeResult SendKeystrokes(Session& session, std::string_view text, bool resetFirst, char escape) {
    const ScopedValue<bool> typeAhead(session.profile.typeAhead, true);
    const NotificationHold hold(session);
    if (resetFirst) RunKeyFunction(session, FunctionCode::Reset, AfterAid::Return);
    if (GetKeyboardLockCode(session) != KeyboardLock::Free) return KeystrokeResult::NotAccepted;

    // A refused character gives 1 and typing goes on; anything above that ends the text. An AID that
    // went to the host is a key that went in.
    bool allWentIn = true;
    int last = 0;
    bool inEscape = false;
    EscapeSet set = EscapeSet::Plain;
    for (std::size_t i = 0; i < text.size() && last <= 1; ++i) {
        const char letter = text[i];
        if (!inEscape && letter == escape) {
            inEscape = true;
            continue;
        }
        if (!inEscape || letter == escape) {
            inEscape = false;
            if (set != EscapeSet::Plain) {
                last = 2;
            } else {
                last = ToInt(
                    RunKeyFunction(session, CharacterCode(static_cast<Byte>(letter)), AfterAid::Return));
            }
            allWentIn = allWentIn && last == 0;
            continue;
        }
        inEscape = false;
        if (letter == 'A' || letter == 'S') {
            set = letter == 'A' ? EscapeSet::A : EscapeSet::S;
            continue;
        }
        const std::optional<FunctionCode> code = EscapeKeyFunction(letter, set);
        set = EscapeSet::Plain;
        if (!code) {
            last = 2;
        } else if (*code != FunctionCode::None) {
            last = ToInt(RunKeyFunction(session, *code, AfterAid::WaitForUnlock));
            if (last == ToInt(KeyResult::SentToHost)) last = 0;
        } else {
            last = 0;
        }
        allWentIn = allWentIn && last == 0;
    }
    return allWentIn ? KeystrokeResult::Done : KeystrokeResult::NotAccepted;
}

std::string GetRowText(Session& session, int row, bool trim, bool tabAtFieldStarts) {
    if (row < 0 || row >= session.rows()) return {};
    const int columns = std::clamp(session.columns(), 0, kMaxRowText);
    std::string text(columns, ' ');
    if (IsBlockModeScreen(session)) {
        const int start = row * session.columns();
        if (session.is3270()) {
            ReadRow3270(session, start, columns, tabAtFieldStarts, text);
        } else {
            ReadRow5250(session, start, columns, text);
        }
        std::replace(text.begin(), text.end(), kNothing, ' ');
    } else if (session.isVt()) {
        ReadRowVt(session, row, text);
    }
    if (trim) text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string GetScreenText(Session& session) {
    std::string text;
    for (int row = 0; row < session.rows(); ++row) text += GetRowText(session, row, false, false);
    return text;
}

int PutScreenText(Session& session, int position, int count, std::string_view text) {
    if (!IsBlockModeScreen(session) || position < 0) return 0;
    const int end = std::min(session.screenSize(), position + std::max(count, 0));
    int stored = 0;
    std::size_t next = 0;
    for (int at = position; at < end && next < text.size(); ++at) {
        const Byte character = static_cast<Byte>(text[next++]);
        if (IsAttributePosition(session, at) || HasAny(GetFieldFlagsAt(session, at), FieldFlags::Protected)) {
            continue;
        }
        if (PutInputChar(session, AsciiToEbcdic(session, character), at) == FieldResult::Done) {
            MarkChanged(session, at);
            ++stored;
        }
    }
    if (session.updatesAllowed()) RepaintScreen(session);
    return stored;
}

int GetFieldIdAt(Session& session, int position) {
    if (!session.is3270()) {
        int index = 0;
        return FindInputFieldAt(session, position, &index) ? index + 1 : 0;
    }
    if (!IsOnScreen(session, position) || IsUnformatted3270(session)) return 0;
    int count = 0;
    for (int at = 0; at <= position; ++at) count += IsFieldAttribute3270(session, at) ? 1 : 0;
    return std::max(count - 1, 0);
}

int GetFieldCount(Session& session) {
    if (!session.is3270()) return std::clamp(session.fields().count, 0, kMaxFields);
    if (IsUnformatted3270(session)) return 0;
    return static_cast<int>(AttributePositions3270(session).size());
}

int GetFieldPos(Session& session, int field) {
    if (field < 0) return -1;
    if (!session.is3270()) {
        if (field >= GetFieldCount(session)) return -1;
        return session.fields().entries[field].first - 1;
    }
    if (IsUnformatted3270(session)) return 0;
    const std::vector<int> attributes = AttributePositions3270(session);
    return field < static_cast<int>(attributes.size()) ? attributes[field] : -1;
}

std::string GetFieldText(Session& session, int field) {
    const auto extent = FieldExtent(session, field);
    if (!extent) return {};
    std::string text;
    for (int i = 0; i < extent->second; ++i) {
        const Byte code =
            EbcdicToAscii(session, session.planes().characters[(extent->first + i) % session.screenSize()]);
        text += code == 0 ? ' ' : static_cast<char>(code);
    }
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

int GetFieldLength(Session& session, int field) {
    const auto extent = FieldExtent(session, field);
    return extent ? extent->second : 0;
}

int PutFieldText(Session& session, int field, std::string_view text) {
    const auto extent = FieldExtent(session, field);
    if (!extent || extent->second == 0) return 0;
    const auto [first, length] = *extent;
    if (HasAny(GetFieldFlagsAt(session, first), FieldFlags::Protected)) return 0;
    for (int i = 0; i < length; ++i) {
        const int position = (first + i) % session.screenSize();
        const Byte character = i < static_cast<int>(text.size()) ? static_cast<Byte>(text[i]) : 0;
        PutInputChar(session, character == 0 ? Byte{0} : AsciiToEbcdic(session, character), position);
        MarkChanged(session, position);
    }
    if (session.updatesAllowed()) RepaintScreen(session);
    return length;
}

int BufferPosToScreenPos(const Session& session, int position) {
    if (!session.isVt()) return position;
    return position / kVtRowLength * session.columns() + position % kVtRowLength;
}

int ScreenPosToBufferPos(const Session& session, int position) {
    if (!session.isVt() || session.columns() <= 0) return position;
    return position / session.columns() * kVtRowLength + position % session.columns();
}

KeyboardLock GetKeyboardLockCode(const Session& session) {
    return session.screen().keyboardLock;
}

Byte TranslateCellToAscii(Session& session, int position) {
    if (!IsBlockModeScreen(session) || !IsOnScreen(session, position)) return 0;
    const Byte code = session.planes().characters[position];
    if (session.is5250() && Is5250Attribute(code)) return 0;
    return EbcdicToAscii(session, code);
}

void ClearAlaMark(Session& session, int position) {
    if (!session.is3270() || !session.inBlockMode() || !IsOnScreen(session, position)) return;
    // On an attribute position the same bit is part of the attribute.
    if (IsFieldAttribute3270(session, position)) return;
    session.planes().fieldAttributes[position] &= static_cast<Byte>(~attr::kAlaMark);
}

void ClearPresentationSpace(Session& session, bool invalidate, bool resetColor) {
    const ScreenPlanes& planes = session.planes();
    if (!session.isVt()) {
        std::ranges::fill(planes.characters, session.inBlockMode() ? Byte{0} : Byte{' '});
        std::ranges::fill(planes.extendedAttributes, Byte{0});
        std::ranges::fill(planes.fieldAttributes, Byte{0});
        std::ranges::fill(planes.characterSets, Byte{0});
        std::ranges::fill(planes.outlines, Byte{0});
    }
    FieldList& fields = session.fields();
    fields.entries.fill({});
    fields.count = 1;
    fields.entries[0].length = session.screenSize();

    ScbScreenState& screen = session.screen();
    screen.cursor = 0;
    screen.bufferAddress = 0;
    screen.lastAttributePosition = 0;
    session.block().vt.cursorRow = 0;
    session.block().vt.cursorColumn = 0;
    NotifySessionChange(session, ChangeBits::Ps);
    if (invalidate && session.updatesAllowed()) InvalidateSession(session);
    if (resetColor) screen.extendedColorInUse = false;
}

void SwitchScreenSize(Session& session, bool defaultSize) {
    ScbScreenState& screen = session.screen();
    int rows = defaultSize ? kDefaultRows : screen.alternateRows;
    int columns = defaultSize ? kDefaultColumns : screen.alternateColumns;
    // A size that the planes cannot hold is never taken into use.
    const auto planeSize = static_cast<int>(session.planes().characters.size());
    if (rows <= 0 || columns <= 0 || rows * columns > planeSize) {
        rows = kDefaultRows;
        columns = kDefaultColumns;
    }
    if (rows == screen.rows && columns == screen.columns) return;
    screen.rows = rows;
    screen.columns = columns;
    screen.size = rows * columns;
    screen.cursor = std::min(screen.cursor, screen.size - 1);
    screen.bufferAddress = std::min(screen.bufferAddress, screen.size - 1);
    NotifySessionChange(session, ChangeBits::Model);
    FitWindowToScreenSize(session);
}

}  // namespace vantro
