/*
 * Turns the character, colour, rendition and set planes of VT rows into display cells, then helps
 * to draw them. Cells lie in a flat array with kVtRowLength entries per row, whatever the visible
 * width, and the building and run-finding code both rely on that stride. VtMarkedRuns groups
 * neighbouring cells that draw alike; the later functions work out character codes, font,
 * double-width clipping and scroll steps from the values passed to them.
 */
#include "engine/vt/vt_cells.h"

#include <algorithm>

#include "engine/vt/vt_executor.h"

namespace vantro {
namespace {

namespace rendition = vt_rendition;

constexpr Byte kBlank = ' ';
constexpr int kSpecialGraphics = '0';
constexpr int kDisplayedControls = '>';
constexpr int kAscii = 'B';
constexpr int kPreferredSupplemental = '<';
constexpr Byte kHighBit = 0x80;

Byte SwapHalves(Byte pair) {
    return ColorPair(Background(pair), Foreground(pair));
}

// The colour plane holds colour indexes 0-7; the table ends after index 8.
int ColourIndex(int index) {
    // Maps an index of 0-15 to table entries 8-16: 2 gives 10, while 12 is held at 16.
    return 8 + std::min(index, 8);
}

// DEC supplemental codes that the screen font holds elsewhere, or not at all.
Byte DecSupplementalCode(Byte code) {
    switch (code) {
        case 160:
        case 255: return 130;
        case 164:
        case 172:
        case 173:
        case 174:
        case 175:
        case 180:
        case 184:
        case 190:
        case 208:
        case 222:
        case 240:
        case 254: return kBlank;
        case 168: return 164;
        case 215: return 140;
        case 221: return 159;
        case 247: return 156;
        case 253: return 255;
        default: return code;
    }
}

}  // namespace

void VtDisplayedRow(Session& session, int row, VtRowPlanes& planes) {
    const auto plane = [&](VtPlane which) {
        return VtGetViewRow(session, row, planes.buffers[static_cast<int>(which)], which);
    };
    planes.characters = plane(VtPlane::Characters);
    planes.colours = plane(VtPlane::Colours);
    planes.renditions = plane(VtPlane::Renditions);
    planes.sets = plane(VtPlane::Sets);
}

DisplayCell VtBuildCell(const Profile& profile, bool reverseScreen, Byte character, Byte colour,
                        Byte rendition, Byte set) {
    const auto& foreground = profile.vtForegroundColors;
    const auto& background = profile.vtBackgroundColors;
    const int kind = rendition & 7;
    int front = foreground[kind];
    int back = background[kind];
    // A nonzero colour byte overrides the pair chosen by the rendition's low three bits. Both
    // halves are looked up in the foreground table: 0x42 takes entry 10 for the front and 12 for
    // the back.
    if (colour != 0) {
        front = foreground[ColourIndex(colour & 0x0F)];
        back = foreground[ColourIndex(colour >> 4)];
    }
    Byte pair = ColorPair(front, back);
    if (reverseScreen) pair = SwapHalves(pair);
    // The two swaps cancel out, so a reversed cell on a reversed screen shows its normal colours.
    if (rendition & rendition::kReverse) pair = SwapHalves(pair);
    DisplayCell cell;
    cell.character = character == 0 || (rendition & rendition::kInvisible) ? kBlank : character;
    cell.colors = pair;
    cell.flags = static_cast<CellFlags>(rendition);
    cell.characterSet = set;
    return cell;
}

namespace {

DisplayCell CellOfRow(Session& session, const VtRowPlanes& planes, int column) {
    const bool reverse = (VtStateOf(session).mode & vt_mode::kReverseScreen) != 0;
    // Columns past the end of the row still get a cell, a blank with default rendition that
    // follows the screen's reverse mode.
    if (column < 0 || column >= static_cast<int>(planes.characters.size()))
        return VtBuildCell(session.profile, reverse, kBlank, 0, 0, kAscii);
    // The other planes may be shorter than the characters or empty; a missing entry reads as 0.
    const auto at = [column](std::span<const Byte> plane) -> Byte {
        return column < static_cast<int>(plane.size()) ? plane[column] : 0;
    };
    // A session without VT planes shows plain text.
    const Byte set = planes.sets.empty() ? kAscii : at(planes.sets);
    return VtBuildCell(session.profile, reverse, planes.characters[column], at(planes.colours),
                       at(planes.renditions), set);
}

}  // namespace

DisplayCell VtBuildCellAt(Session& session, int row, int column) {
    VtRowPlanes planes;
    VtDisplayedRow(session, row, planes);
    return CellOfRow(session, planes, column);
}

// Refreshes the marked rows, or every row when no marks are given. Cells of unmarked rows, and of
// rows beyond the end of the marks, keep their old contents. The row count is limited to what the
// cell array can hold.
void VtBuildCells(Session& session, std::span<DisplayCell> cells, std::span<const Byte> markedRows) {
    const int rows =
        std::clamp<int>(session.rows(), 0, std::min<int>(kVtMaxDisplayedRows, cells.size() / kVtRowLength));
    VtRowPlanes planes;
    for (int row = 0; row < rows; ++row) {
        if (!markedRows.empty() && (row >= static_cast<int>(markedRows.size()) || !markedRows[row])) continue;
        VtDisplayedRow(session, row, planes);
        for (int column = 0; column < kVtRowLength; ++column)
            cells[row * kVtRowLength + column] = CellOfRow(session, planes, column);
    }
}

// A run never crosses a row, and its start is an index into the flat array. With 80 columns that
// all draw alike, row 1 gives one run of 80 starting at kVtRowLength. Unlike in VtBuildCells,
// empty marks give nothing.
std::vector<CellRun> VtMarkedRuns(std::span<const DisplayCell> cells, std::span<const Byte> markedRows,
                                  int rows, int columns) {
    std::vector<CellRun> runs;
    columns = std::clamp(columns, 0, kVtRowLength);
    rows =
        std::min({rows, static_cast<int>(markedRows.size()), static_cast<int>(cells.size() / kVtRowLength)});
    for (int row = 0; row < rows; ++row) {
        if (!markedRows[row]) continue;
        const int base = row * kVtRowLength;
        for (int column = 0; column < columns;) {
            int end = column + 1;
            while (end < columns && cells[base + end].drawsLike(cells[base + column])) ++end;
            runs.push_back({base + column, end - column});
            column = end;
        }
    }
    return runs;
}

// Rewrites the codes in place for the run's set. The preferred supplemental set is resolved first,
// so that the tests below see the real one; a set that none of them names leaves the codes alone.
void VtMapRun(const VtState& state, std::span<Byte> characters, int set) {
    if (set == kPreferredSupplemental) set = state.preferredActive;
    const bool national = state.nationalSet != 0 && set == state.nationalSet;
    for (Byte& code : characters) {
        if (set == kAscii || set == 0 || national) {
            code &= static_cast<Byte>(~kHighBit);
            // The high bit has to be cleared before this lookup, which takes a 7-bit code.
            if (national) code = state.nationalMap[code];
        } else if (set == kSpecialGraphics || set == kLatin1Supplemental) {
            code |= kHighBit;
        } else if (set == kDisplayedControls) {
            code &= static_cast<Byte>(~kHighBit);
        } else if (set == kDecSupplemental) {
            // Code 0x28 becomes 168 with the high bit set, and then 164 from the switch.
            code = DecSupplementalCode(code | kHighBit);
        }
    }
}

// Special sets win over blinking, so their characters never go to the italic font.
VtRunFont VtFontOfRun(int set, Byte rendition, bool blinkToItalic, bool hasItalic) {
    if (set == kSpecialGraphics || set == kDisplayedControls) return VtRunFont::Special;
    if ((rendition & rendition::kBlink) && blinkToItalic && hasItalic) return VtRunFont::Italic;
    return VtRunFont::Screen;
}

// On a double-width line only the first half of the columns can show. With 80 columns, a run of 20
// from column 30 is cut to 10, and one from column 40 on gives nothing.
std::optional<int> VtDoubleLineCount(int column, int count, int columns) {
    const int half = columns / 2;
    if (column >= half || count <= 0) return std::nullopt;
    return std::min(count, half - column);
}

std::vector<int> VtScrollSteps(bool smooth, int speed, int cellHeight) {
    if (!smooth || speed <= 0 || speed >= cellHeight) return {cellHeight};
    // The steps always add up to the cell height: height 16 at speed 5 gives 5, 5, 5 and 1.
    std::vector<int> steps(cellHeight / speed, speed);
    if (cellHeight % speed != 0) steps.push_back(cellHeight % speed);
    return steps;
}

}  // namespace vantro
