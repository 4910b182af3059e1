// What the painters decide from the screen that a host left: every cell, each position as an immediate
// repaint builds it, and the runs to draw against a blank frame. The runs stay on their rows and inside
// the frame.
#pragma once

#include <cstdlib>
#include <span>

#include "engine/screen/display_cells.h"
#include "engine/tn5250/cells.h"
#include "engine/vt/vt_cells.h"

namespace vantro::fuzz {

inline void CheckCells(bool condition) {
    if (!condition) std::abort();
}

inline void CheckRuns(std::span<const CellRun> runs, int rows, int columns, int rowLength) {
    for (const CellRun& run : runs) {
        CheckCells(run.first >= 0 && run.count > 0 && run.first / rowLength < rows);
        CheckCells(run.first % rowLength + run.count <= columns);
    }
}

// A 3270 or 5250 screen, rows x columns positions from the first cell.
inline void PaintBlockScreen(const Session& session) {
    static DisplayFrame cells;
    static const DisplayFrame blank{};
    const int rows = session.rows();
    const int columns = session.columns();
    if (session.is5250()) {
        Build5250Cells(session, cells);
    } else {
        Build3270Cells(session, cells);
    }
    for (int position = 0; position < session.screenSize(); position += 1 + position % 97) {
        if (session.is5250()) {
            Build5250Cell(session, position);
        } else {
            Build3270Cell(session, position);
        }
    }
    if (rows * columns > kCellCount) return;
    const std::vector<RowChange> changes = DiffFrames(cells, blank, rows, columns);
    CheckRuns(SplitIntoRuns(cells, changes, columns), rows, columns, columns);
    CheckRuns(DifferingRuns(cells, blank, rows, columns), rows, columns, columns);
}

// A VT screen: its cells lie at row x 132 + column.
inline void PaintVtScreen(Session& session) {
    static DisplayFrame cells;
    VtBuildCells(session, cells);
    for (int row = 0; row < session.rows(); ++row) VtBuildCellAt(session, row, row % session.columns());
    const std::span<const Byte> marked = session.block().paint.changedRows;
    CheckRuns(VtMarkedRuns(cells, marked, session.rows(), session.columns()), session.rows(),
              session.columns(), kVtRowLength);
}

}  // namespace vantro::fuzz
