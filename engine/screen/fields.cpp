#include "engine/screen/fields.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/frontend.h"
#include "engine/screen/changes.h"
#include "engine/screen/cursor.h"
#include "engine/screen/ebcdic.h"

namespace vantro {
namespace {

namespace charclass {
constexpr Byte kLower = 0x01;
constexpr Byte kUpper = 0x02;
constexpr Byte kDigit = 0x04;
constexpr Byte kNumericPunctuation = 0x08;
constexpr Byte kAll = 0x0F;
}  // namespace charclass

constexpr std::array<Byte, 256> kCharacterClasses = [] {
    std::array<Byte, 256> classes{};
    const auto mark = [&](int from, int to, Byte bits) {
        for (int code = from; code <= to; ++code) classes[code] |= bits;
    };
    mark(0x81, 0x89, charclass::kLower);
    mark(0x91, 0x99, charclass::kLower);
    mark(0xA2, 0xA9, charclass::kLower);
    mark(0xC1, 0xC9, charclass::kUpper);
    mark(0xD1, 0xD9, charclass::kUpper);
    mark(0xE2, 0xE9, charclass::kUpper);
    mark(0xF0, 0xF9, charclass::kDigit);
    for (const int code : {0x40, 0x4B, 0x60, 0x6B}) classes[code] = charclass::kNumericPunctuation;
    // Null and Dup pass every class test.
    classes[0x00] = charclass::kAll;
    classes[0x1C] = charclass::kAll;
    return classes;
}();

using ebcdic::kBlank;
using ebcdic::kDup;
using ebcdic::kPlus;

int FieldEnd(const FieldEntry& entry) {
    return entry.first + entry.length;
}

bool IsBypass(const FieldEntry& entry) {
    return entry.formatWord & ffw::kBypass;
}

bool InRange(const Session& session, int position) {
    return position >= 0 && position < session.screenSize();
}

std::span<const FieldEntry> Entries(const Session& session) {
    const FieldList& list = session.fields();
    return std::span(list.entries).first(std::clamp(list.count, 0, kMaxFields));
}

// The entry of any kind that holds the position.
int EntryHolding(const Session& session, int position) {
    const std::span<const FieldEntry> entries = Entries(session);
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (position >= entries[index].first && position < FieldEnd(entries[index]))
            return static_cast<int>(index);
    }
    return -1;
}

void ClearPosition(Session& session, int position, Byte character) {
    const ScreenPlanes& planes = session.planes();
    planes.characters[position] = character;
    if (session.is3270()) planes.fieldAttributes[position] &= ~attr::kAlaMark;
    planes.extendedAttributes[position] = 0;
    planes.characterSets[position] = 0;
    planes.outlines[position] = 0;
}

// Moves what a data position holds, and the ALA mark with it.
void CopyPosition(Session& session, int to, int from) {
    const ScreenPlanes& planes = session.planes();
    planes.characters[to] = planes.characters[from];
    if (session.is3270()) {
        planes.fieldAttributes[to] =
            (planes.fieldAttributes[to] & ~attr::kAlaMark) | (planes.fieldAttributes[from] & attr::kAlaMark);
    }
    planes.extendedAttributes[to] = planes.extendedAttributes[from];
    planes.characterSets[to] = planes.characterSets[from];
    planes.outlines[to] = planes.outlines[from];
}

// Shows the changed positions: all at once when they run over more than one row, else one by one.
void ShowChanged(Session& session, int from, int to, bool mark) {
    const bool manyRows = mark && to - from > session.columns();
    if (manyRows) {
        ClearChangeMarks(session);
        for (int position = from; position < to; ++position) MarkChanged(session, position);
        RepaintScreen(session);
    } else {
        for (int position = from; position < to; ++position) RepaintPosition(session, position);
    }
}

int RowEnd(const Session& session, int position) {
    return (position / session.columns() + 1) * session.columns();
}

bool Accepts5250(unsigned formatWord, Byte character, bool signPosition) {
    const Byte classes = kCharacterClasses[character];
    switch (formatWord & ffw::kShiftMask) {
        case ffw::shift::kAlphaOnly:
            return classes & (charclass::kLower | charclass::kUpper | charclass::kNumericPunctuation);
        case ffw::shift::kNumericOnly:
            return (classes & (charclass::kDigit | charclass::kNumericPunctuation)) || character == kPlus;
        case ffw::shift::kDigitsOnly: return (classes & charclass::kDigit) || character == kDup;
        case ffw::shift::kIo: return false;
        case ffw::shift::kSignedNumeric: return !signPosition && (classes & charclass::kDigit);
        default: return true;
    }
}

// The start of the text run that ends at or before the position, scanning back to the field's start.
std::optional<int> WordStartBackwards(const Session& session, const FieldEntry& entry, int position) {
    int at = position;
    while (at >= entry.first && !IsTextAt(session, at)) --at;
    if (at < entry.first) return std::nullopt;
    while (at >= entry.first && IsTextAt(session, at)) --at;
    return at + 1;
}

// The first text position after the text and then the non-text under the position, inside the field.
std::optional<int> NextWordInField(const Session& session, const FieldEntry& entry, int position) {
    int at = position;
    while (at < FieldEnd(entry) && IsTextAt(session, at)) ++at;
    while (at < FieldEnd(entry) && !IsTextAt(session, at)) ++at;
    if (at < FieldEnd(entry)) return at;
    return std::nullopt;
}

}  // namespace

bool IsEbcdicLower(Byte code) {
    return kCharacterClasses[code] & charclass::kLower;
}

bool IsEbcdicAlphabetic(Byte code) {
    return kCharacterClasses[code] & (charclass::kLower | charclass::kUpper);
}

bool IsEbcdicDigit(Byte code) {
    return kCharacterClasses[code] & charclass::kDigit;
}

bool IsNumericPunctuation(Byte code) {
    return kCharacterClasses[code] & charclass::kNumericPunctuation;
}

bool IsTextAt(const Session& session, int position) {
    if (!InRange(session, position)) return false;
    const Byte character = session.planes().characters[position];
    return (character != 0 && character != kBlank) || IsAlaPosition(session, position);
}

std::optional<int> GoverningAttribute(const Session& session, int position) {
    const std::span<const Byte> attributes = session.planes().fieldAttributes;
    const int size = session.screenSize();
    for (int step = 0; step < size; ++step) {
        const int at = WrapPosition(session, position - step);
        if (attributes[at] & attr::kAttribute) return at;
    }
    return std::nullopt;
}

void Build3270FieldList(Session& session) {
    FieldList& list = session.fields();
    list.entries.fill({});
    list.count = 0;
    const ScreenPlanes& planes = session.planes();
    const int size = session.screenSize();
    ScbScreenState& screen = session.screen();

    bool anyAttribute = false;
    bool open = false;
    const auto openAt = [&](int attribute) {
        if (session.profile.alwaysOutline) planes.outlines[attribute] = 0x0F;
        list.entries[list.count] = {.first = WrapPosition(session, attribute + 1),
                                    .formatWord = planes.fieldAttributes[attribute],
                                    .controlWord = planes.outlines[attribute],
                                    .extendedAttribute = planes.extendedAttributes[attribute],
                                    .characterSet = planes.characterSets[attribute]};
        open = true;
    };
    // From the last position, then from 0 on: a field that starts at position 0 is seen opening.
    for (int step = 0; step < size && list.count < kMaxFields; ++step) {
        const int at = step == 0 ? size - 1 : step - 1;
        const Byte attribute = planes.fieldAttributes[at];
        if (!(attribute & attr::kAttribute)) continue;
        anyAttribute = true;
        screen.lastAttributePosition = at;
        FieldEntry& current = list.entries[list.count];
        if (open && at != current.first) {
            current.length = at - current.first;
            ++list.count;
        } else if (open) {
            current = {};
        }
        open = false;
        if (list.count < kMaxFields && !(attribute & attr::kProtected)) openAt(at);
    }
    if (!anyAttribute) {
        list.count = 1;
        list.entries[0].length = size;
        screen.lastAttributePosition = 0;
        return;
    }
    if (!open || list.count >= kMaxFields) return;

    FieldEntry& field = list.entries[list.count];
    int closing = size - 1;
    while (!(planes.fieldAttributes[closing] & attr::kAttribute))
        closing = WrapPosition(session, closing + 1);
    const bool wraps = closing < field.first;
    field.length = (wraps ? size : closing) - field.first;
    if (field.length > 0) ++list.count;
    if (wraps && closing > 0 && list.count < kMaxFields) {
        const FieldEntry wrapped = list.entries[list.count - 1];
        std::shift_right(list.entries.begin(), list.entries.begin() + list.count + 1, 1);
        list.entries[0] = wrapped;
        list.entries[0].first = 0;
        list.entries[0].length = closing;
        ++list.count;
    }
}

const FieldEntry* FindInputFieldAt(const Session& session, int position, int* index) {
    const std::span<const FieldEntry> entries = Entries(session);
    for (std::size_t at = 0; at < entries.size(); ++at) {
        const FieldEntry& entry = entries[at];
        if (position >= entry.first && position < FieldEnd(entry) && !IsBypass(entry)) {
            if (index) *index = static_cast<int>(at);
            return &entry;
        }
    }
    return nullptr;
}

int FieldEntryStartingAt(const Session& session, int first) {
    const std::span<const FieldEntry> entries = Entries(session);
    const auto found = std::ranges::find(entries, first, &FieldEntry::first);
    return static_cast<int>(found - entries.begin());
}

int SkipBypassEntries(const Session& session, int index, int direction) {
    const std::span<const FieldEntry> entries = Entries(session);
    const int count = static_cast<int>(entries.size());
    if (count == 0) return 0;
    index = (index % count + count) % count;
    for (int step = 0; step < count; ++step) {
        const int at = ((index + step * direction) % count + count) % count;
        if (!IsBypass(entries[at])) return at;
    }
    return 0;
}

int FirstInputPosition(const Session& session) {
    if (session.is5250() && session.screen().insertCursor >= 0) return session.screen().insertCursor;
    for (const FieldEntry& entry : Entries(session)) {
        if (!IsBypass(entry)) return entry.first;
    }
    return 0;
}

int FindFieldAttribute(const Session& session, int position, int direction) {
    if (!InRange(session, position)) return 0;
    if (session.is5250()) {
        const int index = EntryHolding(session, position);
        return index < 0 ? 0 : WrapPosition(session, Entries(session)[index].first - 1);
    }
    const std::span<const Byte> attributes = session.planes().fieldAttributes;
    for (int step = 0; step < session.screenSize(); ++step) {
        const int at = WrapPosition(session, position + step * direction);
        if (attributes[at] & attr::kAttribute) return at;
    }
    return 0;
}

bool IsProtectedAt(const Session& session, int position, int* attributePosition) {
    if (attributePosition) *attributePosition = 0;
    if (!InRange(session, position)) return true;
    if (session.is5250()) return FindInputFieldAt(session, position) == nullptr;
    const std::optional<int> governing = GoverningAttribute(session, position);
    if (!governing) return false;
    if (attributePosition) *attributePosition = *governing;
    return position == *governing || (session.planes().fieldAttributes[*governing] & attr::kProtected);
}

FieldFlags GetFieldFlagsAt(const Session& session, int position) {
    FieldFlags flags = FieldFlags::None;
    if (IsProtectedAt(session, position)) flags |= FieldFlags::Protected;
    if (IsNonDisplayAt(session, position)) flags |= FieldFlags::NonDisplay;
    return flags;
}

bool IsAttributePosition(const Session& session, int position, FieldFlags* flags, int* entryIndex) {
    if (flags) *flags = FieldFlags::None;
    if (!InRange(session, position)) return false;
    if (session.is5250()) {
        const Byte character = session.planes().characters[position];
        const int next = FieldEntryStartingAt(session, WrapPosition(session, position + 1));
        const bool beforeEntry = next < static_cast<int>(Entries(session).size());
        if (entryIndex && beforeEntry) *entryIndex = next;
        const bool isAttribute = Is5250Attribute(character) || beforeEntry;
        if (flags && isAttribute) {
            if (Is5250Attribute(character) && IsNonDisplay5250(character)) *flags |= FieldFlags::NonDisplay;
            if (beforeEntry && IsBypass(Entries(session)[next])) *flags |= FieldFlags::Protected;
        }
        return isAttribute;
    }
    const Byte attribute = session.planes().fieldAttributes[position];
    if (!(attribute & attr::kAttribute)) return false;
    if (flags) {
        if (attribute & attr::kProtected) *flags |= FieldFlags::Protected;
        if ((attribute & attr::kDisplayMask) == attr::kNonDisplay) *flags |= FieldFlags::NonDisplay;
    }
    return true;
}

bool Is5250Attribute(Byte code) {
    return code >= attr5250::kFirst && code <= attr5250::kLast;
}

bool IsNonDisplay5250(Byte attribute) {
    return (attribute & attr5250::kDisplayMask) == attr5250::kNonDisplay;
}

Byte Get5250AttributeAt(const Session& session, int position) {
    if (!InRange(session, position)) return attr5250::kNormal;
    const std::span<const Byte> characters = session.planes().characters;
    for (int at = position; at >= 0; --at) {
        if (Is5250Attribute(characters[at])) return characters[at];
    }
    return attr5250::kNormal;
}

bool IsNonDisplayAt(const Session& session, int position) {
    if (!InRange(session, position)) return false;
    if (session.is5250()) return IsNonDisplay5250(Get5250AttributeAt(session, position));
    const std::optional<int> governing = GoverningAttribute(session, position);
    return governing &&
           (session.planes().fieldAttributes[*governing] & attr::kDisplayMask) == attr::kNonDisplay;
}

bool IsAlaPosition(const Session& session, int position) {
    return session.is3270() && session.profile.alaSupport && InRange(session, position) &&
           (session.planes().fieldAttributes[position] & (attr::kAttribute | attr::kAlaMark)) ==
               attr::kAlaMark;
}

const FieldEntry* GetFieldInfoAt(const Session& session, int position, FieldInfo* info) {
    const FieldEntry* entry = FindInputFieldAt(session, position);
    if (info) {
        if (entry) {
            *info = {.formatWord = entry->formatWord, .first = entry->first, .length = entry->length};
        } else if (Entries(session).empty()) {
            *info = {.formatWord = 0, .first = 1, .length = session.screenSize() - 1};
        } else {
            *info = {};
        }
    }
    return entry;
}

FieldResult SetFieldModified(Session& session, int position) {
    if (!InRange(session, position)) return FieldResult::Refused;
    if (session.is5250()) {
        int index = 0;
        if (!FindInputFieldAt(session, position, &index)) return FieldResult::Refused;
        session.fields().entries[index].formatWord |= ffw::kModified;
        return FieldResult::Done;
    }
    const std::optional<int> governing = GoverningAttribute(session, position);
    if (!governing) return FieldResult::Done;
    Byte& attribute = session.planes().fieldAttributes[*governing];
    if (attribute & attr::kProtected) return FieldResult::Refused;
    attribute |= attr::kModified;
    return FieldResult::Done;
}

FieldResult PutInputChar(Session& session, Byte character, int position) {
    if (!InRange(session, position)) return FieldResult::Refused;
    if (session.is5250()) {
        const FieldEntry* entry = FindInputFieldAt(session, position);
        if (!entry) return FieldResult::Refused;
        const unsigned format = entry->formatWord;
        if ((format & ffw::kBypass) || (character == kDup && !(format & ffw::kDupEnabled))) {
            return FieldResult::Refused;
        }
        if ((format & ffw::kMonocase) && IsEbcdicLower(character)) character |= 0x40;
        if (!Accepts5250(format, character, position == FieldEnd(*entry) - 1)) return FieldResult::Refused;
    } else {
        session.planes().fieldAttributes[position] &= ~attr::kAlaMark;
    }
    SetFieldModified(session, position);
    session.planes().characters[position] = character;
    session.planes().extendedAttributes[position] = 0;
    return FieldResult::Done;
}

FieldResult InsertInField(Session& session, int position, int count, bool mark, int span) {
    const FieldEntry* entry = FindInputFieldAt(session, position);
    if (!entry || count <= 0) return entry ? FieldResult::Done : FieldResult::Refused;
    int end = FieldEnd(*entry);
    if (span == kSpanFieldOrRowEnd) {
        end = std::min(end, RowEnd(session, position));
    } else if (span != kSpanFieldEnd) {
        end = std::min(end, position + std::max(span, 0));
    }
    count = std::min(count, end - position);
    for (int at = end - 1; at >= position + count; --at) CopyPosition(session, at, at - count);
    for (int at = position; at < position + count; ++at) ClearPosition(session, at, 0);
    ShowChanged(session, position, end, mark);
    SetFieldModified(session, position);
    return FieldResult::Done;
}

FieldResult DeleteInField(Session& session, int position, int count, bool mark, bool multiLine) {
    const FieldEntry* entry = FindInputFieldAt(session, position);
    if (!entry) return FieldResult::Refused;
    int end = FieldEnd(*entry);
    if (!multiLine) end = std::min(end, RowEnd(session, position));
    count = std::clamp(count, 0, end - position);
    for (int at = position; at < end - count; ++at) CopyPosition(session, at, at + count);
    for (int at = end - count; at < end; ++at) ClearPosition(session, at, 0);
    ShowChanged(session, position, end, mark);
    SetFieldModified(session, position);
    return FieldResult::Done;
}

FieldResult DeleteWord(Session& session, int position, bool mark, bool multiLine) {
    const FieldEntry* entry = FindInputFieldAt(session, position);
    if (!entry) return FieldResult::Refused;
    if (!IsTextAt(session, position)) return FieldResult::Done;
    const int end = FieldEnd(*entry);
    int wordEnd = position;
    while (wordEnd < end && IsTextAt(session, wordEnd)) ++wordEnd;
    int gapEnd = wordEnd;
    while (gapEnd < end && !IsTextAt(session, gapEnd)) ++gapEnd;
    int count = gapEnd - position;
    // Keep the words on either side apart.
    if (position != entry->first && gapEnd > wordEnd && IsTextAt(session, position - 1)) --count;
    return DeleteInField(session, position, count, mark, multiLine);
}

void EraseInputRange(Session& session, int position, int count, bool mark, CutMode mode) {
    if (!InRange(session, position) || count <= 0) return;
    const int end = std::min(position + count, RowEnd(session, position));
    for (int at = position; at < end;) {
        const FieldEntry* entry = FindInputFieldAt(session, at);
        if (!entry) {
            ++at;
            continue;
        }
        const int partEnd = std::min(end, FieldEnd(*entry));
        if (mode == CutMode::DeleteAndShift) {
            DeleteInField(session, at, partEnd - at, mark, false);
        } else {
            SetFieldModified(session, at);
            for (int erased = at; erased < partEnd; ++erased) {
                ClearPosition(session, erased, mode == CutMode::Blanks ? kBlank : 0);
                if (mark) RepaintPosition(session, erased);
            }
        }
        at = partEnd;
    }
}

FieldResult FillNullsWithBlanks(Session& session, int position) {
    const FieldEntry* entry = FindInputFieldAt(session, position);
    if (!entry) return FieldResult::Refused;
    const ScreenPlanes& planes = session.planes();
    for (int at = entry->first; at < position; ++at) {
        if (planes.characters[at] != 0) continue;
        planes.characters[at] = kBlank;
        planes.extendedAttributes[at] = 0;
        if (session.is3270()) planes.fieldAttributes[at] &= ~attr::kAlaMark;
    }
    SetFieldModified(session, position);
    return FieldResult::Done;
}

void MovePositions(Session& session, int destination, int source, int count) {
    const ScreenPlanes& planes = session.planes();
    const auto size = static_cast<int>(planes.characters.size());
    if (destination < 0 || source < 0 || count <= 0) return;
    count = std::min({count, size - destination, size - source});
    if (count <= 0) return;
    const auto move = [&](std::span<Byte> plane) {
        if (static_cast<int>(plane.size()) < std::max(destination, source) + count) return;
        std::memmove(plane.data() + destination, plane.data() + source, static_cast<std::size_t>(count));
    };
    move(planes.characters);
    if (session.isVt()) return;
    move(planes.extendedAttributes);
    move(planes.fieldAttributes);
    move(planes.characterSets);
    move(planes.outlines);
}

void FillPositions(Session& session, int position, int count, Byte character) {
    const ScreenPlanes& planes = session.planes();
    if (position < 0 || count <= 0) return;
    const auto fill = [&](std::span<Byte> plane, Byte value) {
        const int end = std::min(position + count, static_cast<int>(plane.size()));
        if (position < end) std::fill(plane.begin() + position, plane.begin() + end, value);
    };
    fill(planes.characters, character);
    if (session.isVt()) return;
    fill(planes.extendedAttributes, 0);
    fill(planes.fieldAttributes, 0);
    fill(planes.characterSets, 0);
    fill(planes.outlines, 0);
}

namespace {

// The entry at the index, or the next one in the direction that is no bypass field.
const FieldEntry* SettleOn(const Session& session, int index, int direction, int* first) {
    const std::span<const FieldEntry> entries = Entries(session);
    index = SkipBypassEntries(session, index, direction);
    if (IsBypass(entries[index])) return nullptr;
    if (first) *first = entries[index].first;
    return &entries[index];
}

}  // namespace

const FieldEntry* NextInputField(const Session& session, int position, int* first) {
    const std::span<const FieldEntry> entries = Entries(session);
    if (first) *first = position;
    if (entries.empty()) return nullptr;
    const int count = static_cast<int>(entries.size());
    int index = EntryHolding(session, position);
    if (index >= 0) {
        index = (index + 1) % count;
    } else {
        const auto after =
            std::ranges::find_if(entries, [&](const FieldEntry& entry) { return entry.first > position; });
        index = after == entries.end() ? 0 : static_cast<int>(after - entries.begin());
    }
    return SettleOn(session, index, +1, first);
}

const FieldEntry* PreviousInputField(const Session& session, int position, int* first) {
    const std::span<const FieldEntry> entries = Entries(session);
    if (first) *first = position;
    if (entries.empty()) return nullptr;
    const int count = static_cast<int>(entries.size());
    int index = EntryHolding(session, position);
    if (index >= 0) {
        if (position == entries[index].first) index = (index + count - 1) % count;
    } else {
        index = count - 1;
        for (int at = count - 1; at >= 0; --at) {
            if (entries[at].first < position) {
                index = at;
                break;
            }
        }
    }
    return SettleOn(session, index, -1, first);
}

FieldResult WordRight(const Session& session, int position, int* result) {
    if (const FieldEntry* entry = FindInputFieldAt(session, position)) {
        if (const std::optional<int> next = NextWordInField(session, *entry, position)) {
            if (result) *result = *next;
            return FieldResult::Done;
        }
    }
    const FieldEntry* start = nullptr;
    int from = position;
    for (;;) {
        int first = 0;
        const FieldEntry* entry = NextInputField(session, from, &first);
        if (!entry || entry == start) return FieldResult::Refused;
        if (!start) start = entry;
        const std::optional<int> word =
            IsTextAt(session, first) ? std::optional(first) : NextWordInField(session, *entry, first);
        if (word) {
            if (result) *result = *word;
            return FieldResult::Done;
        }
        from = first;
    }
}

FieldResult WordLeft(const Session& session, int position, int* result) {
    const int back = WrapPosition(session, position - 1);
    const FieldEntry* entry = FindInputFieldAt(session, back);
    if (entry) {
        if (const std::optional<int> word = WordStartBackwards(session, *entry, back)) {
            if (result) *result = *word;
            return FieldResult::Done;
        }
    }
    const FieldEntry* start = nullptr;
    int from = entry ? entry->first : back;
    for (;;) {
        int first = 0;
        const FieldEntry* previous = PreviousInputField(session, from, &first);
        if (!previous || previous == start) return FieldResult::Refused;
        if (!start) start = previous;
        if (const std::optional<int> word = WordStartBackwards(session, *previous, FieldEnd(*previous) - 1)) {
            if (result) *result = *word;
            return FieldResult::Done;
        }
        from = first;
    }
}

int NextRowField(const Session& session, int position) {
    const int rowStart = RowEnd(session, position);
    int first = position;
    if (rowStart >= session.screenSize()) {
        NextInputField(session, position, &first);
        return first;
    }
    if (FindInputFieldAt(session, rowStart)) return rowStart;
    first = rowStart;
    if (!NextInputField(session, rowStart, &first)) return position;
    return first;
}

int FieldEndPosition(const Session& session, int position) {
    const FieldEntry* entry = FindInputFieldAt(session, position);
    if (!entry) entry = NextInputField(session, position, nullptr);
    if (!entry) return position;
    const int last = FieldEnd(*entry) - 1;
    for (int at = last; at > entry->first; --at) {
        if (IsTextAt(session, at)) return at < last ? at + 1 : at;
    }
    return entry->first;
}

int LastFieldPositionBefore(const Session& session) {
    const int before = WrapPosition(session, session.screen().cursor - 1);
    if (!IsAttributePosition(session, before) && FindInputFieldAt(session, before)) return before;
    int first = before;
    const FieldEntry* previous = PreviousInputField(session, before, &first);
    return previous ? FieldEnd(*previous) - 1 : before;
}

FieldResult UpdateFieldIndicators(Session& session, int position) {
    ScbScreenState& screen = session.screen();
    const bool wasNumeric = screen.inNumericField;
    const bool wasSelectorPen = screen.inSelectorPenField;
    const FieldEntry* entry = FindInputFieldAt(session, position);
    if (!entry) {
        screen.inNumericField = false;
        screen.inSelectorPenField = false;
    } else if (session.is5250()) {
        const unsigned shift = entry->formatWord & ffw::kShiftMask;
        screen.inNumericField = shift == ffw::shift::kNumericOnly || shift == ffw::shift::kDigitsOnly ||
                                shift == ffw::shift::kSignedNumeric;
        screen.inSelectorPenField = entry->controlWord == 0x8102 || entry->controlWord == 0x8103;
    } else {
        const unsigned display = entry->formatWord & attr::kDisplayMask;
        screen.inNumericField = (entry->formatWord & attr::kNumeric) != 0;
        screen.inSelectorPenField = display == attr::kDetectable || display == attr::kIntensified;
    }
    if (wasNumeric != screen.inNumericField) SetStatusIndicator(session, StatusIndicator::NumericField);
    if (wasSelectorPen != screen.inSelectorPenField)
        SetStatusIndicator(session, StatusIndicator::SelectorPenField);
    return entry ? FieldResult::Done : FieldResult::Refused;
}

}  // namespace vantro
