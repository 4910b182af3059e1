// What each position of a 5250 screen looks like: the display cells built from the planes, the 5250
// attribute bytes and the profile's display options.
#pragma once

#include <optional>
#include <span>

#include "engine/screen/display_cells.h"
#include "engine/session.h"

namespace vantro {

// Cells of 5250 screens use the flag of undrawn ALA cells, which they never have, for column separators.
inline constexpr CellFlags kColumnSeparators = CellFlags::AlaBlank;

void Build5250Cells(const Session& session, std::span<DisplayCell> cells);

// The cell of one position as an immediate repaint shows it, from the attribute byte that governs it
// alone. Nothing when the position lies in a non-display field.
std::optional<DisplayCell> Build5250Cell(const Session& session, int position);

// Colour displays then show no column separators in fields of the attributes 0x34 to 0x37. For all
// sessions of the program.
void Apply5250DisplayCompatibility();

}  // namespace vantro
