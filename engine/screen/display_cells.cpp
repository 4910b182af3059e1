/*
 * Turns the planes of a 3270 screen into display cells and compares frames of cells to find what
 * must be drawn. Build3270Cells walks the whole screen once, carrying the current field's
 * attributes from its attribute position into the data cells after it; Build3270Cell takes them
 * from the field list for a single position. Both go through DataCell, where a character's own
 * colour, highlight and set win over the field's. DiffFrames followed by SplitIntoRuns, or
 * DifferingRuns alone, reduces a frame to stretches for one text output each.
 */
#include "engine/screen/display_cells.h"

#include <algorithm>

#include "engine/screen/fields.h"
#include "engine/translation.h"

namespace vantro {
namespace {

constexpr Byte kAplSlot = cset::kApl;

constexpr Outline kFieldStartOutline = Outline::Bottom | Outline::Top | Outline::Left;
constexpr Outline kFieldDataOutline = Outline::Bottom | Outline::Top;

bool IsAttribute(Byte fieldAttribute) {
    return (fieldAttribute & attr::kAttribute) != 0;
}

int ColorNumber(Byte extended) {
    return (extended & xattr::kColorMask) >> xattr::kColorShift;
}

// The four bits under 0x3C become an index from 0 to 15: 0x28 gives 10.
int BaseColorIndex(Byte attribute) {
    return (attribute & 0x3C) / 4;
}

// An extended colour of the field wins, with number 1 landing on index 16. Without one, a screen
// that uses extended colours takes one of two fixed indexes by intensity, and any other screen
// uses the base colours.
int FieldColorIndex(const Session& session, Byte attribute, Byte extended) {
    if (const int number = ColorNumber(extended)) return number + 15;
    if (session.screen().extendedColorInUse)
        return (attribute & attr::kIntensified) ? kIntensifiedExtendedIndex : kExtendedColorIndex;
    return BaseColorIndex(attribute);
}

// Upper case in the Windows character set.
Byte UpperCase(Byte code) {
    // Lower case letters lie 0x20 above their capitals, except that 0xF7 is the division sign,
    // which would turn into the multiplication sign.
    if ((code >= 'a' && code <= 'z') || (code >= 0xE0 && code <= 0xFE && code != 0xF7)) return code - 0x20;
    switch (code) {
        case 0x9A:
        case 0x9C:
        case 0x9E: return code - 0x10;
        case 0xFF: return 0x9F;
        default: return code;
    }
}

bool IsFormatted(const Session& session) {
    const auto attributes = session.planes().fieldAttributes.first(session.screenSize());
    return std::any_of(attributes.begin(), attributes.end(), IsAttribute);
}

// What a field hands down to its data cells. The defaults serve cells that no attribute governs,
// as on an unformatted screen.
struct Governing {
    Byte attribute = 0;
    Byte extended = 0;
    Byte characterSet = 0;
    int colorIndex = kExtendedColorIndex;
    Outline outline = Outline::None;
};

// Only codes of the base slot are translated and raised to upper case; codes of the other slots
// index glyphs, so 0xC1 in a symbol set becomes 0x81. The null test looks at the translated code.
Byte DataCharacter(const Session& session, Byte code, Byte characterSet, bool showNull) {
    const Byte slot = characterSet & cset::kSetMask;
    if (slot == kAplSlot) return code;
    if (slot > kAplSlot) return static_cast<Byte>(code - 0x40);
    Byte shown = EbcdicToAscii(session, code);
    if (session.profile.displayUpperCase) shown = UpperCase(shown);
    if (shown == 0) return showNull ? kShownNull : ' ';
    return shown;
}

DisplayCell DataCell(const Session& session, int position, const Governing& field, bool formatted) {
    const ScreenPlanes& planes = session.planes();
    const Profile& profile = session.profile;
    const Byte extended = planes.extendedAttributes[position];

    const int own = ColorNumber(extended);
    const int colorIndex = own ? own + 15 : field.colorIndex;
    int foreground = profile.foregroundColors[colorIndex];
    int background = profile.backgroundColors[colorIndex];

    DisplayCell cell;
    // The highlight is taken whole from the character or whole from the field; the two are not
    // combined.
    const Byte highlight = (extended & xattr::kHighlightMask) ? (extended & xattr::kHighlightMask)
                                                              : (field.extended & xattr::kHighlightMask);
    if (highlight == xattr::kUnderscore) cell.flags |= CellFlags::Underline;
    // Swapped here, before ColorPair packs the two, so reverse needs no flag of its own.
    if (highlight == xattr::kReverse) std::swap(foreground, background);
    if (highlight == xattr::kBlink && profile.blinkToItalic) cell.flags |= CellFlags::Italic;

    cell.characterSet = planes.characterSets[position] ? planes.characterSets[position] : field.characterSet;
    // Nulls are made visible just where the user can type: in unprotected fields of a formatted
    // screen.
    const bool showNull = profile.showNulls && formatted && !(field.attribute & attr::kProtected);
    cell.character = DataCharacter(session, planes.characters[position], cell.characterSet, showNull);

    // Comes after the translation, which would otherwise put the character back. The set is
    // cleared too, so that the blank is taken from the base slot.
    if ((field.attribute & attr::kDisplayMask) == attr::kNonDisplay) {
        cell.character = ' ';
        cell.flags &= ~(CellFlags::Italic | CellFlags::AlaBlank);
        cell.characterSet = 0;
    }
    cell.colors = ColorPair(foreground, background);
    cell.outline = field.outline & kFieldDataOutline;
    return cell;
}

// A field with a line at its right closes it where the next field starts.
void CloseRightLine(std::span<DisplayCell> cells, int position, int columns, int size) {
    // The position is the next field's attribute. With 80 columns, 165 gets a left line itself,
    // but 160 starts a row, so the line goes to the right of 159; position 0 closes at the
    // screen's last cell.
    if (position == 0)
        cells[size - 1].outline |= Outline::Right;
    else if (position % columns == 0)
        cells[position - 1].outline |= Outline::Right;
    else
        cells[position].outline |= Outline::Left;
}

}  // namespace

Byte UpperCaseCharacter(Byte code) {
    return UpperCase(code);
}

// The span must hold at least the screen size. Cells beyond it are left as they are.
void Build3270Cells(const Session& session, std::span<DisplayCell> cells) {
    const int size = session.screenSize();
    const int columns = session.columns();
    const ScreenPlanes& planes = session.planes();
    const Profile& profile = session.profile;
    const bool formatted = IsFormatted(session);
    const bool showAttributes = session.screen().showAttributes;

    std::fill(cells.begin(), cells.begin() + size, DisplayCell{});
    // Cells before the first attribute belong to the last field, which wraps round the end. With
    // attributes at 10 and 500, starting at 500 gives 0 to 9 the right field without a second
    // pass. A formatted screen has at least one position, so the clamp's range is valid.
    const int start = formatted ? std::clamp(session.screen().lastAttributePosition, 0, size - 1) : 0;
    Governing field;
    for (int step = 0; step < size; ++step) {
        const int position = (start + step) % size;
        const Byte attribute = planes.fieldAttributes[position];
        if (!IsAttribute(attribute)) {
            cells[position] = DataCell(session, position, field, formatted);
            continue;
        }
        DisplayCell& cell = cells[position];
        const Byte extended = planes.extendedAttributes[position];
        // Moves the attribute's low seven bits past the control codes: 0x48 shows as 0x68.
        cell.character = showAttributes ? static_cast<Byte>((attribute & 0x7F) + 0x20) : ' ';
        cell.colors = ColorPair(profile.foregroundColors[kAttributeColorIndex],
                                profile.backgroundColors[kAttributeColorIndex]);
        cell.characterSet = planes.characterSets[position] & cset::kTransparencyMask;
        // Uses the field that ends here, so it must run before the field is replaced below. It
        // adds to outlines already built, since the cell before this one was finished in the
        // previous step.
        if (HasAny(field.outline, Outline::Right)) CloseRightLine(cells, position, columns, size);
        const Outline outline{planes.outlines[position]};
        cell.outline |= outline & kFieldStartOutline;
        field = {.attribute = attribute,
                 .extended = extended,
                 .characterSet = planes.characterSets[position],
                 .colorIndex = FieldColorIndex(session, attribute, extended),
                 .outline = outline};
    }
    // The field that wraps round to the start ends there, but at the first step it was not known
    // yet.
    if (HasAny(field.outline, Outline::Right)) CloseRightLine(cells, start, columns, size);
}

std::optional<DisplayCell> Build3270Cell(const Session& session, int position) {
    Governing field;
    const FieldList& fields = session.fields();
    const int size = session.screenSize();
    for (int i = 0; i < std::min(fields.count, kMaxFields); ++i) {
        const FieldEntry& entry = fields.entries[i];
        // The remainder lets a field wrap round the end: on 1920 cells, a field from 1900 with
        // length 40 holds position 5, as (5 - 1900 + 1920) % 1920 = 25.
        if ((position - entry.first + size) % size >= entry.length) continue;
        field.attribute = static_cast<Byte>(entry.formatWord);
        field.extended = entry.extendedAttribute;
        field.characterSet = entry.characterSet;
        field.outline = Outline{static_cast<Byte>(entry.controlWord)};
        break;
    }
    if ((field.attribute & attr::kDisplayMask) == attr::kNonDisplay) return std::nullopt;
    field.colorIndex = FieldColorIndex(session, field.attribute, field.extended);
    DisplayCell cell = DataCell(session, position, field, IsFormatted(session));
    cell.outline = field.outline & kFieldDataOutline;
    return cell;
}

// Both frames need rows times columns cells. A row with differences in columns 5 and 9 is reported
// once, from column 5.
std::vector<RowChange> DiffFrames(std::span<const DisplayCell> now, std::span<const DisplayCell> before,
                                  int rows, int columns) {
    std::vector<RowChange> changes;
    for (int row = 0; row < rows; ++row) {
        const auto first = now.begin() + row * columns;
        const auto mismatch = std::mismatch(first, first + columns, before.begin() + row * columns);
        if (mismatch.first != first + columns)
            changes.push_back({row, static_cast<int>(mismatch.first - first)});
    }
    return changes;
}

std::vector<CellRun> DifferingRuns(std::span<const DisplayCell> now, std::span<const DisplayCell> before,
                                   int rows, int columns) {
    std::vector<CellRun> runs;
    for (int row = 0; row < rows; ++row) {
        const int end = (row + 1) * columns;
        for (int position = row * columns; position < end;) {
            if (now[position] == before[position]) {
                ++position;
                continue;
            }
            // A run stops at an unchanged cell, at a change of look and at the row's end:
            // differences at 3, 4 and 6 give runs of 2 and 1.
            int next = position + 1;
            while (next < end && now[next] != before[next] && now[next].drawsLike(now[position])) ++next;
            runs.push_back({position, next - position});
            position = next;
        }
    }
    return runs;
}

std::vector<CellRun> SplitIntoRuns(std::span<const DisplayCell> cells, std::span<const RowChange> changes,
                                   int columns) {
    std::vector<CellRun> runs;
    for (const RowChange& change : changes) {
        const int end = (change.row + 1) * columns;
        for (int position = change.row * columns + change.firstColumn; position < end;) {
            // Unchanged cells after the first difference are included. A change from column 10 of
            // 80 with a new colour at 20 gives runs of 10 and 60.
            int next = position + 1;
            while (next < end && cells[next].drawsLike(cells[position])) ++next;
            runs.push_back({position, next - position});
            position = next;
        }
    }
    return runs;
}

}  // namespace vantro
