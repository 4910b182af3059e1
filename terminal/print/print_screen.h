// Printing the screen cell by cell on a Windows printer, as the user sees it.
#pragma once

#include <windows.h>

#include "engine/print/print_layout.h"
#include "engine/screen/display_cells.h"
#include "engine/session.h"
#include "engine/vt/vt_state.h"

namespace vantro {

// What a print job prints: the cells of the screen and how they lie on the page.
struct PrintImage {
    std::vector<DisplayCell> cells;  // a row of `columns` cells for each screen row
    int columns = 0;
    std::vector<VtLine> lines;  // a VT screen's rows of double width or height
    PrintLayout layout{};
};

int PointsToPixels(HDC dc, int points);

void PrintCell(Session& session, HDC dc, const PrintImage& image, int column, int row, int x, int y);
// Prints the cells that lie in the device rectangle and, when it reaches the last row, the status line:
// for printing over a picture in bands.
void PrintCellsInRect(Session& session, HDC dc, const RECT& rectangle, const PrintImage& image);
void PrintStatusLine(Session& session, HDC dc, const PrintImage& image);

// Draws a cell of a programmed-symbol set (2 to 7) on a printer. The graphics client gives one once its
// library is loaded; until then such cells print nothing.
using SymbolPrinter = void (*)(HDC dc, int x, int y, Byte character, int set, int cellWidth, int cellHeight);
void SetSymbolPrinter(SymbolPrinter printer);

}  // namespace vantro
