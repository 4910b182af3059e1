// What the displayed rows of a VT session look like: the display cells built from the character plane
// and the colour, rendition and character-set planes, the runs to draw, the codes to draw them with and
// the geometry of double lines and smooth scrolling. Decided from data alone; the painter only draws.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "engine/screen/display_cells.h"
#include "engine/session.h"
#include "engine/vt/vt_scrollback.h"
#include "engine/vt/vt_state.h"

namespace vantro {

// In the cells of a VT session the flags hold the cell's rendition and the character set its designator;
// the cells lie at row x 132 + column, whatever the columns of the screen.
inline constexpr Byte kVtHotspotFlag = 0x80;

// One displayed row: the characters and the three VT planes of its 132 positions, from the displayed
// page or, while the view is scrolled back, from a saved line.
struct VtRowPlanes {
    std::span<const Byte> characters, colours, renditions, sets;
    std::array<VtRowBuffer, 4> buffers;  // what the spans show when it is not a page row
};

void VtDisplayedRow(Session& session, int row, VtRowPlanes& planes);

// The colour pair and the shown character of one position, from the session's VT colour tables.
DisplayCell VtBuildCell(const Profile& profile, bool reverseScreen, Byte character, Byte colour,
                        Byte rendition, Byte set);

// Builds the cells of all displayed rows, or of the marked ones only when the marks are given.
void VtBuildCells(Session& session, std::span<DisplayCell> cells, std::span<const Byte> markedRows = {});
DisplayCell VtBuildCellAt(Session& session, int row, int column);

// The runs of the marked rows: cells that draw alike, on one row, up to the screen's columns.
std::vector<CellRun> VtMarkedRuns(std::span<const DisplayCell> cells, std::span<const Byte> markedRows,
                                  int rows, int columns);

// The codes that the chosen font shows for the characters of a run in the set.
void VtMapRun(const VtState& state, std::span<Byte> characters, int set);

enum class VtRunFont { Screen, Italic, Special };
VtRunFont VtFontOfRun(int set, Byte rendition, bool blinkToItalic, bool hasItalic);

// The part of a run that a double-width or double-height line shows: nothing past half the columns.
std::optional<int> VtDoubleLineCount(int column, int count, int columns);

// The pixel steps of one smooth line scroll: whole steps of the speed while they fit in the cell height,
// then the rest; one step of a cell height without smooth scrolling.
std::vector<int> VtScrollSteps(bool smooth, int speed, int cellHeight);

}  // namespace vantro
