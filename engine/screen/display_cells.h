// What each position of a block-mode screen looks like: decided from the planes alone, so that the
// painters only draw. The 3270, 5250 and VT painters all build into these cells.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/session.h"

namespace vantro {

inline constexpr int kCellRows = 72;
inline constexpr int kCellColumns = 132;
inline constexpr int kCellCount = kCellRows * kCellColumns;

enum class CellFlags : Byte {
    None = 0,
    Underline = 0x01,
    Italic = 0x02,    // blink, shown as italic
    AlaBlank = 0x04,  // an ALA character whose glyph is a blank: the ALA drawer owns the cell
    Hotspot = 0x80,   // drawn as a raised button
};

enum class Outline : Byte { None = 0, Bottom = 0x01, Right = 0x02, Top = 0x04, Left = 0x08 };

template <>
inline constexpr bool kIsBitSet<CellFlags> = true;
template <>
inline constexpr bool kIsBitSet<Outline> = true;

inline constexpr Byte kShownNull = 0xB7;

// Background in the high nibble, foreground in the low one; logical colours 0-15.
constexpr Byte ColorPair(int foreground, int background) {
    return static_cast<Byte>(((background & 0x0F) << 4) | (foreground & 0x0F));
}
constexpr int Foreground(Byte pair) {
    return pair & 0x0F;
}
constexpr int Background(Byte pair) {
    return pair >> 4;
}

struct DisplayCell {
    Byte character = ' ';  // in the screen font
    Byte colors = 0;
    CellFlags flags = CellFlags::None;
    Byte characterSet = 0;  // slot in the low nibble (0 base, 1 APL, 2-15 symbol sets), transparency high
    Outline outline = Outline::None;

    // Cells that may share one text output; the characters may differ.
    bool drawsLike(const DisplayCell& other) const {
        return colors == other.colors && flags == other.flags && characterSet == other.characterSet &&
               outline == other.outline;
    }
    bool operator==(const DisplayCell&) const = default;
};

using DisplayFrame = std::array<DisplayCell, kCellCount>;

// The colour indexes of the session's colour tables.
inline constexpr int kExtendedColorIndex = 16;  // extended colour 1 ("default") and up
inline constexpr int kIntensifiedExtendedIndex = 23;
inline constexpr int kStatusColorIndex = 32;
inline constexpr int kAttributeColorIndex = 33;

// Upper case in the Windows character set, for "Display Upper Case".
Byte UpperCaseCharacter(Byte code);

// Builds the cells of all positions of a 3270 screen from its planes and the session's options.
void Build3270Cells(const Session& session, std::span<DisplayCell> cells);

// The cell of one position as an immediate repaint shows it: the field comes from the field list, not
// from a scan. Nothing when the position lies in a non-display field.
std::optional<DisplayCell> Build3270Cell(const Session& session, int position);

// A stretch of cells on one row that one text output draws.
struct CellRun {
    int first;  // position
    int count;
};

// Marks every row that holds a cell differing from the previous frame, from the first difference to the
// row's end; the cells before it are left alone.
struct RowChange {
    int row;
    int firstColumn;  // columns of the row from here on are drawn
};
std::vector<RowChange> DiffFrames(std::span<const DisplayCell> now, std::span<const DisplayCell> before,
                                  int rows, int columns);

// Under a picture only the cells that differ are drawn again, in runs of cells that draw alike.
std::vector<CellRun> DifferingRuns(std::span<const DisplayCell> now, std::span<const DisplayCell> before,
                                   int rows, int columns);

// Splits the marked part of each row into runs of cells that draw alike.
std::vector<CellRun> SplitIntoRuns(std::span<const DisplayCell> cells, std::span<const RowChange> changes,
                                   int columns);

}  // namespace vantro
