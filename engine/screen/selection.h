// The marked rectangle of a session: its geometry in pixels and cells, the word and line rules, the keys
// that grow it, and the text and cell block that a copy makes of it. Drawing it is the window's work; the
// routines that change the marking give the cells before and after, so that only the change is drawn.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/session.h"
#include "shared/bytes.h"
#include "shared/function_code.h"

namespace vantro {

// Columns and rows; right and bottom are exclusive.
struct CellRect {
    int left = 0, top = 0, right = 0, bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return width() <= 0 || height() <= 0; }
    bool contains(int column, int row) const {
        return column >= left && column < right && row >= top && row < bottom;
    }
    friend bool operator==(const CellRect&, const CellRect&) = default;
};

struct PixelPoint {
    int x = 0, y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// A session's marking. The block's marked flag says whether there is one.
struct Marking {
    bool marking = false;  // the left button is down and the corner follows the pointer
    bool dragging = false;
    bool dropRefused = false;
    PixelPoint anchor;  // where marking began, in pixels of the grid
    PixelPoint corner;
    CellRect cells;
    std::optional<PixelPoint> dragCell;  // the corner of the cell outlined while dragging
    int cursorBeforeClick = -1;          // the cursor before the last left click
    CellRect copied;                     // what the last copy took, for the picture rendered later
};

Marking& MarkingOf(Session& session);
// A 3270 or 5250 screen of fields; VT and line-mode screens are not.
bool IsBlockModeSession(const Session& session);
bool IsMarked(const Session& session);

struct MarkingChange {
    CellRect before;  // empty when nothing was marked
    CellRect after;   // empty when nothing is marked now
    bool changed = false;
};

// The pixels of one cell; never zero.
int CellWidth(const Session& session);
int CellHeight(const Session& session);
// Into 0 .. columns x cell width - 1 and 0 .. rows x cell height - 1.
PixelPoint ClampToGrid(const Session& session, PixelPoint point);
// Normalised, left and top rounded down to a cell, right and bottom rounded up, within the screen.
CellRect RoundOutToCells(const Session& session, PixelPoint a, PixelPoint b);
// The cell under a grid point.
int ColumnAt(const Session& session, int x);
int RowAt(const Session& session, int y);

// A new marking from the point: the earlier one is forgotten.
MarkingChange BeginMarking(Session& session, PixelPoint point);
// Moves the corner; unchanged when the cells stay the same.
MarkingChange ExtendMarkingToPoint(Session& session, PixelPoint point);
// Forgets the marking without drawing; the cells it had are in the result.
MarkingChange ForgetMarking(Session& session);

MarkingChange SelectAll(Session& session);
// Select-Line or Select-Word at the point; Select-Word on a word end changes nothing.
MarkingChange SelectWordOrLine(Session& session, PixelPoint point, FunctionCode code);
// Select-Extend: with a marking, to the point; without, from the cursor cell to the point.
MarkingChange SelectExtend(Session& session, PixelPoint point);
// Select-Extend-Down, -Left, -Right, -Up.
MarkingChange ExtendMarkingByKey(Session& session, FunctionCode code);
// Select-Word-Left, Select-Word-Right.
MarkingChange ExtendMarkingByWord(Session& session, FunctionCode code);

// Whether a grid point lies in the marked cells.
bool IsInMarking(const Session& session, PixelPoint point);

// The text of row n of the marked cells, trailing blanks cut when asked; nothing when nothing is marked
// or n is past the last marked row.
std::optional<std::string> GetSelectedRowText(Session& session, int n, bool trim);
// The marked rows, each followed by the separator while a row and its separator fit with a terminator
// into size characters; a last row that fits without its separator comes without it.
std::string GetSelectionText(Session& session, std::size_t size, std::string_view separator);

// The rectangle's rows as clipboard text behind `first`: each row from the left column, at most the
// width, trailing blanks dropped, ended by CR LF (outside block mode the last row has none).
std::string BuildSelectionText(Session& session, const CellRect& rect, std::string_view first);

// The private clipboard block: rows and columns, a 16-bit cell for each position (the EBCDIC character,
// 0 for field attributes and non-display fields, 0x100 added for an ALA character), then the ALA table
// with its row count. All numbers are little-endian.
inline constexpr std::size_t kAlaTableBytes = 256 * 12;
inline constexpr unsigned kPrivateAlaCell = 0x100;
Bytes BuildPrivateBlock(Session& session, const CellRect& rect);

struct PrivateBlock {
    int rows = 0, columns = 0;
    std::vector<std::uint16_t> cells;
};
// Nothing when the block is shorter than its sizes say.
std::optional<PrivateBlock> ReadPrivateBlock(ByteView block);

}  // namespace vantro
