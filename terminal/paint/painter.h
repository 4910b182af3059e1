// The 3270 and 5250 screen painters: they build the display cells, compare them with the frame on the
// screen and draw the runs that changed, one text output for each.
#pragma once

#include <windows.h>

#include "engine/frontend.h"
#include "engine/screen/display_cells.h"
#include "engine/session.h"

namespace vantro {

enum class PaintMode {
    MarkedRows = 0,  // every row that holds a marked position
    BuildOnly = 1,   // builds the cells into the previous frame, before a host record
    Changes = 2,     // what differs from the previous frame when it is this session's, else MarkedRows
};

void Paint3270Screen(Session& session, PaintMode mode);
// Repaints one position at once, after typing.
void Paint3270Cell(Session& session, int position);
void Paint5250Screen(Session& session, PaintMode mode);
void Paint5250Position(Session& session, int position);
// Draws the whole 3270 or 5250 screen, with the picture under it, into another device context such as a
// bitmap for the clipboard. The window's next paint draws every row again.
void PaintScreenInto(Session& session, HDC dc);

// Draws count cells of the frame from the first position, split at row ends. The graphics context, when
// given, holds the picture that shows under the text.
void DrawCellRun(Session& session, std::span<const DisplayCell> cells, int first, int count,
                 HDC graphics = nullptr);

// Text with every character at its cell, whatever the font's own advance.
void DrawCellText(HDC dc, int x, int y, UINT options, const RECT& area, std::span<const char> text,
                  int cellWidth);

// Flags the cells that show a hotspot of the session's terminal class, the first count cells read as rows.
void MarkHotspotCells(const Session& session, std::span<DisplayCell> cells, int count, int rowLength);

// The frame copy that screen printing reads, now the session's; null when there is none.
DisplayFrame* FrameCopyFor(Session& session);

// The painter of the session's type: VT sessions always, the others in block mode only.
void RepaintScreen(Session& session, PaintMode mode);

}  // namespace vantro
