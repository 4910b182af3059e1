#include "engine/vt/vt_screen.h"

#include <algorithm>
#include <utility>

#include "engine/frontend.h"
#include "engine/screen/changes.h"
#include "engine/vt/vt_executor.h"
#include "engine/vt/vt_geometry.h"
#include "engine/vt/vt_scrollback.h"
#include "engine/vt/vt_state.h"

namespace vantro {
namespace {

using namespace vt_page;
namespace mode = vt_mode;
namespace rendition = vt_rendition;

constexpr Byte kBlank = ' ';

// The columns that scrolling and line editing move: between the margins when they are on.
std::pair<int, int> ScrollColumns(Session& session) {
    if (Has(VtStateOf(session), mode::kLeftRightMargins))
        return {VtLeftMargin(session), VtRightMargin(session)};
    return {0, kVtRowLength - 1};
}

void CopyLine(Session& session, int to, int from, int left, int right) {
    const Range target = RowRange(session, to, left, right);
    const Range source = RowRange(session, from, left, right);
    VtMoveCells(session, target.first, source.first, target.count);
    if (left == 0 && right == kVtRowLength - 1) LineAttribute(session, to) = LineAttribute(session, from);
    VtMarkDirty(session, to);
}

void BlankLine(Session& session, int row, int left, int right) {
    const Range range = RowRange(session, row, left, right);
    VtBlankCells(session, range.first, range.count);
    if (left == 0 && right == kVtRowLength - 1) LineAttribute(session, row) = VtLine::Single;
    VtMarkDirty(session, row);
}

// Whole lines lie one after another in the planes, so that those that stay move as one block.
void ShiftWholeLines(Session& session, int first, int last, int step, bool up) {
    const int kept = last - first + 1 - step;
    const int blankFrom = up ? last - step + 1 : first;
    if (kept > 0) {
        const int to = up ? first : first + step;
        const int from = up ? first + step : first;
        VtMoveCells(session, Position(session, to, 0), Position(session, from, 0), kept * kVtRowLength);
        if (up) {
            for (int row = first; row < first + kept; ++row)
                LineAttribute(session, row) = LineAttribute(session, row + step);
        } else {
            for (int row = last; row >= first + step; --row)
                LineAttribute(session, row) = LineAttribute(session, row - step);
        }
    }
    VtBlankCells(session, Position(session, blankFrom, 0), step * kVtRowLength);
    for (int row = blankFrom; row < blankFrom + step; ++row) LineAttribute(session, row) = VtLine::Single;
    for (int row = first; row <= last; ++row) VtMarkDirty(session, row);
}

// Lines first..last move up (count > 0) or down by count within the columns.
void ShiftLines(Session& session, int first, int last, int count, int left, int right) {
    if (first > last || count == 0) return;
    const int lines = last - first + 1;
    const int step = std::min(std::abs(count), lines);
    if (left == 0 && right == kVtRowLength - 1) return ShiftWholeLines(session, first, last, step, count > 0);
    if (count > 0) {
        for (int row = first; row + step <= last; ++row) CopyLine(session, row, row + step, left, right);
        for (int row = last - step + 1; row <= last; ++row) BlankLine(session, row, left, right);
    } else {
        for (int row = last; row - step >= first; --row) CopyLine(session, row, row - step, left, right);
        for (int row = first; row < first + step; ++row) BlankLine(session, row, left, right);
    }
}

// Scrolls the region by one line. When the window's picture moved with it, only the row that the scroll
// exposed in view is painted.
void ScrollRegion(Session& session, int lines) {
    const VtState& state = VtStateOf(session);
    if (lines > 0) VtScrollbackSave(session, state.pageFirstLine + state.top);
    const auto [left, right] = ScrollColumns(session);
    const bool moved = ScrollVtScreen(session, state.top, state.bottom, left, right, lines);
    ShiftLines(session, state.top, state.bottom, lines, left, right);
    if (!moved) return;
    ScbPaint& paint = session.block().paint;
    const int top = std::max(state.top - state.viewTop, 0);
    const int bottom = std::min(
        {state.bottom - state.viewTop, Rows(session) - 1, static_cast<int>(paint.changedRows.size()) - 1});
    for (int row = top; row <= bottom; ++row) paint.changedRows[row] = row == (lines > 0 ? bottom : top);
    RepaintScreen(session);
}

}  // namespace

void VtMoveCells(Session& session, int destination, int source, int count) {
    VtState& state = VtStateOf(session);
    const int size = std::min(state.bufferSize(), static_cast<int>(session.planes().characters.size()));
    if (destination < 0 || source < 0 || count <= 0) return;
    count = std::min({count, size - destination, size - source});
    if (count <= 0 || state.sets().empty()) return;
    const auto move = [&](std::span<Byte> plane) {
        std::copy_n(plane.begin() + source, count, plane.begin() + destination);
    };
    const auto moveBack = [&](std::span<Byte> plane) {
        std::copy_backward(plane.begin() + source, plane.begin() + source + count,
                           plane.begin() + destination + count);
    };
    for (const std::span<Byte> plane :
         {session.planes().characters, state.colours(), state.renditions(), state.sets()}) {
        if (destination < source) {
            move(plane);
        } else {
            moveBack(plane);
        }
    }
}

void VtBlankCells(Session& session, int position, int count) {
    VtState& state = VtStateOf(session);
    const int size = std::min(state.bufferSize(), static_cast<int>(session.planes().characters.size()));
    const int first = std::max(position, 0);
    const int end = std::min(position + std::max(count, 0), size);
    if (first >= end || state.sets().empty()) return;
    std::fill(session.planes().characters.begin() + first, session.planes().characters.begin() + end, kBlank);
    for (const std::span<Byte> plane : {state.colours(), state.renditions(), state.sets()}) {
        std::fill(plane.begin() + first, plane.begin() + end, 0);
    }
}

void VtSelectiveBlank(Session& session, int position, int count) {
    VtState& state = VtStateOf(session);
    const int size = std::min(state.bufferSize(), static_cast<int>(session.planes().characters.size()));
    if (state.sets().empty()) return;
    for (int at = std::max(position, 0); at < std::min(position + std::max(count, 0), size); ++at) {
        if ((state.renditions()[at] & rendition::kProtected) == 0) session.planes().characters[at] = kBlank;
    }
}

void VtInsertChars(Session& session, int row, int column, bool withinMargins, int count) {
    const int right = withinMargins ? VtRightMargin(session) : kVtRowLength - 1;
    if (column > right) return;
    const int width = right - column + 1;
    const int n = std::min(std::max(count, 1), width);
    const int start = Position(session, row, column);
    VtMoveCells(session, start + n, start, width - n);
    VtBlankCells(session, start, n);
    VtMarkDirty(session, row);
}

void VtDeleteChars(Session& session, int row, int column, bool withinMargins, int count) {
    const int right = withinMargins ? VtRightMargin(session) : kVtRowLength - 1;
    if (column > right) return;
    const int width = right - column + 1;
    const int n = std::min(std::max(count, 1), width);
    const int start = Position(session, row, column);
    VtMoveCells(session, start, start + n, width - n);
    VtBlankCells(session, start + width - n, n);
    VtMarkDirty(session, row);
}

void VtInsertLines(Session& session, int row, bool withinMargins, int count) {
    const VtState& state = VtStateOf(session);
    const auto [left, right] = withinMargins ? ScrollColumns(session) : std::pair(0, kVtRowLength - 1);
    ShiftLines(session, row, withinMargins ? state.bottom : LastLine(session), -std::max(count, 1), left,
               right);
}

void VtDeleteLines(Session& session, int row, bool withinMargins, int count) {
    const VtState& state = VtStateOf(session);
    const auto [left, right] = withinMargins ? ScrollColumns(session) : std::pair(0, kVtRowLength - 1);
    ShiftLines(session, row, withinMargins ? state.bottom : LastLine(session), std::max(count, 1), left,
               right);
}

void VtScrollUp(Session& session) {
    ScrollRegion(session, 1);
}

void VtScrollDown(Session& session) {
    ScrollRegion(session, -1);
}

void VtMarkDirty(Session& session, int row) {
    ScbPaint& paint = session.block().paint;
    if (row == kVtAllRows) {
        MarkAllChanged(session);
        return;
    }
    const VtState& state = VtStateOf(session);
    if (state.displayedPage != Vt(session).cursorPage) return;
    const int shown = row - state.viewTop;
    if (shown < 0 || shown >= Rows(session) || shown >= static_cast<int>(paint.changedRows.size())) return;
    paint.changedRows[shown] = true;
    paint.repaintPending = true;
}

void VtScrollToCursor(Session& session) {
    VtState& state = VtStateOf(session);
    if (!Has(state, mode::kVerticalCoupling) || state.displayedPage != Vt(session).cursorPage) return;
    const int rows = Rows(session);
    const int row = Vt(session).cursorRow;
    if (state.linesPerPage <= rows || (row >= state.viewTop && row < state.viewTop + rows)) return;
    state.viewTop = row < state.viewTop ? row : row + 1 - rows;
    state.viewOffset = state.viewTop * kVtRowLength;
    VtMarkDirty(session, kVtAllRows);
}

}  // namespace vantro
