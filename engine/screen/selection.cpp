#include "engine/screen/selection.h"

#include <algorithm>

#include "engine/screen/ebcdic.h"
#include "engine/screen/fields.h"
#include "engine/screen/presentation_space.h"

namespace vantro {
namespace {

int CeilDiv(int value, int divisor) {
    return (value + divisor - 1) / divisor;
}

PixelPoint CellCorner(const Session& session, int column, int row) {
    return {column * CellWidth(session), row * CellHeight(session)};
}

// The cursor's cell: VT sessions keep their own column and row.
std::pair<int, int> CursorCell(const Session& session) {
    if (session.isVt()) return {session.block().vt.cursorColumn, session.block().vt.cursorRow};
    const int columns = std::max(session.columns(), 1);
    const int cursor = std::max(session.screen().cursor, 0);
    return {cursor % columns, cursor / columns};
}

// A null or a blank ends a word. Block-mode planes hold EBCDIC, VT planes ASCII, read through the row text.
class RowWords {
public:
    RowWords(Session& session, int row) : session_(session), row_(row) {
        if (!IsBlockModeSession(session)) text_ = GetRowText(session, row, false, false);
    }
    int columns() const { return session_.columns(); }
    bool endsWord(int column) const {
        if (column < 0 || column >= columns()) return true;
        if (!IsBlockModeSession(session_)) {
            return column >= static_cast<int>(text_.size()) || text_[column] == ' ';
        }
        const Byte code = session_.planes().characters[row_ * columns() + column];
        return code == 0 || code == ebcdic::kBlank;
    }

private:
    Session& session_;
    int row_;
    std::string text_;
};

MarkingChange SetMarking(Session& session, PixelPoint anchor, PixelPoint corner) {
    Marking& marking = MarkingOf(session);
    const CellRect before = IsMarked(session) ? marking.cells : CellRect{};
    marking.anchor = anchor;
    marking.corner = corner;
    marking.cells = RoundOutToCells(session, anchor, corner);
    session.block().mouse.marked = 1;
    return {before, marking.cells, !(before == marking.cells)};
}

MarkingChange MoveCorner(Session& session, PixelPoint corner) {
    return SetMarking(session, MarkingOf(session).anchor, corner);
}

}  // namespace

bool IsBlockModeSession(const Session& session) {
    return (session.is3270() || session.is5250()) && session.inBlockMode();
}

Marking& MarkingOf(Session& session) {
    return session.state<Marking>();
}

bool IsMarked(const Session& session) {
    return session.block().mouse.marked != 0;
}

int CellWidth(const Session& session) {
    return std::max(session.block().windowInfo.current.live.cellWidth, 1);
}

int CellHeight(const Session& session) {
    return std::max(session.block().windowInfo.current.live.cellHeight, 1);
}

PixelPoint ClampToGrid(const Session& session, PixelPoint point) {
    const int width = std::max(session.columns() * CellWidth(session) - 1, 0);
    const int height = std::max(session.rows() * CellHeight(session) - 1, 0);
    return {std::clamp(point.x, 0, width), std::clamp(point.y, 0, height)};
}

CellRect RoundOutToCells(const Session& session, PixelPoint a, PixelPoint b) {
    const int width = CellWidth(session), height = CellHeight(session);
    const int left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const int top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
    return {std::clamp(left / width, 0, session.columns()), std::clamp(top / height, 0, session.rows()),
            std::clamp(CeilDiv(right, width), 0, session.columns()),
            std::clamp(CeilDiv(bottom, height), 0, session.rows())};
}

int ColumnAt(const Session& session, int x) {
    return std::clamp(x / CellWidth(session), 0, std::max(session.columns() - 1, 0));
}

int RowAt(const Session& session, int y) {
    return std::clamp(y / CellHeight(session), 0, std::max(session.rows() - 1, 0));
}

MarkingChange BeginMarking(Session& session, PixelPoint point) {
    MarkingChange change = ForgetMarking(session);
    const MarkingChange begun = SetMarking(session, point, point);
    MarkingOf(session).marking = true;
    change.after = begun.after;
    change.changed = !(change.before == change.after);
    return change;
}

MarkingChange ExtendMarkingToPoint(Session& session, PixelPoint point) {
    if (!IsMarked(session)) return {};
    return MoveCorner(session, point);
}

MarkingChange ForgetMarking(Session& session) {
    Marking& marking = MarkingOf(session);
    const CellRect before = IsMarked(session) ? marking.cells : CellRect{};
    session.block().mouse.marked = 0;
    marking.marking = false;
    marking.anchor = marking.corner = {};
    marking.cells = {};
    return {before, {}, !before.empty()};
}

MarkingChange SelectAll(Session& session) {
    return SetMarking(session, {0, 0}, CellCorner(session, session.columns(), session.rows()));
}

MarkingChange SelectWordOrLine(Session& session, PixelPoint point, FunctionCode code) {
    const PixelPoint at = ClampToGrid(session, point);
    const int row = RowAt(session, at.y);
    int left = 0, right = session.columns();
    if (code == FunctionCode::SelectWord) {
        const RowWords words(session, row);
        const int column = ColumnAt(session, at.x);
        if (words.endsWord(column)) return {};
        left = column;
        while (left > 0 && !words.endsWord(left - 1)) --left;
        right = column + 1;
        while (right < words.columns() && !words.endsWord(right)) ++right;
    }
    MarkingChange change = ForgetMarking(session);
    const MarkingChange marked =
        SetMarking(session, CellCorner(session, left, row), CellCorner(session, right, row + 1));
    change.after = marked.after;
    change.changed = true;
    return change;
}

MarkingChange SelectExtend(Session& session, PixelPoint point) {
    const PixelPoint at = ClampToGrid(session, point);
    if (IsMarked(session)) return MoveCorner(session, at);
    const auto [column, row] = CursorCell(session);
    return SetMarking(session, CellCorner(session, column, row), at);
}

MarkingChange ExtendMarkingByKey(Session& session, FunctionCode code) {
    if (!IsMarked(session)) {
        const auto [column, row] = CursorCell(session);
        const PixelPoint start = CellCorner(session, column, row);
        SetMarking(session, start, start);
        MarkingOf(session).cells = {};
    }
    Marking& marking = MarkingOf(session);
    const CellRect before = marking.cells;
    const int anchorColumn = marking.anchor.x / CellWidth(session);
    const int anchorRow = marking.anchor.y / CellHeight(session);
    int column = marking.corner.x / CellWidth(session);
    int row = marking.corner.y / CellHeight(session);
    const int dx = code == FunctionCode::SelectExtendLeft    ? -1
                   : code == FunctionCode::SelectExtendRight ? 1
                                                             : 0;
    const int dy = code == FunctionCode::SelectExtendUp ? -1 : code == FunctionCode::SelectExtendDown ? 1 : 0;
    // The corner never lands on the anchor's line or column, so the marking is never empty.
    if (dx != 0) {
        column += dx;
        if (column == anchorColumn) column += dx;
        column = std::clamp(column, 0, session.columns());
    }
    if (dy != 0) {
        row += dy;
        if (row == anchorRow) row += dy;
        row = std::clamp(row, 0, session.rows());
    }
    if (column == anchorColumn) ++column;
    if (row == anchorRow) ++row;
    MarkingChange change = MoveCorner(session, CellCorner(session, column, row));
    change.before = before;
    change.changed = !(before == change.after);
    return change;
}

MarkingChange ExtendMarkingByWord(Session& session, FunctionCode code) {
    const bool left = code == FunctionCode::SelectWordLeft;
    const bool marked = IsMarked(session);
    Marking& marking = MarkingOf(session);
    auto [column, row] = CursorCell(session);
    if (marked) {
        column = marking.corner.x / CellWidth(session) - (left ? 1 : 0);
        row = std::max(marking.cells.bottom - 1, 0);
    }
    const int start = column;
    const RowWords words(session, row);
    if (left) {
        while (column > 0 && words.endsWord(column)) --column;
        while (column > 0 && !words.endsWord(column - 1)) --column;
    } else {
        while (column < words.columns() && words.endsWord(column)) ++column;
        while (column < words.columns() && !words.endsWord(column)) ++column;
    }
    column = std::clamp(column, 0, session.columns());
    if (marked) return MoveCorner(session, {column * CellWidth(session), marking.corner.y});
    return SetMarking(session, CellCorner(session, start, row), CellCorner(session, column, row + 1));
}

bool IsInMarking(const Session& session, PixelPoint point) {
    if (!IsMarked(session)) return false;
    const Marking& marking = session.state<Marking>();
    return marking.cells.contains(point.x / CellWidth(session), point.y / CellHeight(session));
}

std::optional<std::string> GetSelectedRowText(Session& session, int n, bool trim) {
    if (!IsMarked(session)) return std::nullopt;
    const CellRect& cells = MarkingOf(session).cells;
    if (n < 0 || n >= cells.height()) return std::nullopt;
    std::string row = GetRowText(session, cells.top + n, false, false);
    row = row.substr(std::min<std::size_t>(cells.left, row.size()), std::max(cells.width(), 0));
    if (trim) row.erase(row.find_last_not_of(' ') + 1);
    return row;
}

std::string GetSelectionText(Session& session, std::size_t size, std::string_view separator) {
    std::string text;
    for (int n = 0;; ++n) {
        const std::optional<std::string> row = GetSelectedRowText(session, n, false);
        if (!row) break;
        const std::size_t left = size > text.size() ? size - text.size() : 0;
        if (row->size() + separator.size() + 1 <= left) {
            text += *row;
            text += separator;
            continue;
        }
        if (row->size() + 1 <= left) text += *row;
        break;
    }
    return text;
}

std::string BuildSelectionText(Session& session, const CellRect& rect, std::string_view first) {
    std::string text(first);
    const bool blockMode = IsBlockModeSession(session);
    for (int row = rect.top; row < rect.bottom; ++row) {
        std::string line = GetRowText(session, row, false, session.profile.fieldCopyMode);
        line = line.substr(std::min<std::size_t>(rect.left, line.size()), std::max(rect.width(), 0));
        line.erase(line.find_last_not_of(' ') + 1);
        text += line;
        if (blockMode || row + 1 < rect.bottom) text += "\r\n";
    }
    return text;
}

Bytes BuildPrivateBlock(Session& session, const CellRect& rect) {
    Bytes block;
    const auto put16 = [&](unsigned value) {
        block.push_back(static_cast<Byte>(value & 0xFF));
        block.push_back(static_cast<Byte>(value >> 8));
    };
    put16(static_cast<unsigned>(std::max(rect.height(), 0)));
    put16(static_cast<unsigned>(std::max(rect.width(), 0)));
    for (int row = rect.top; row < rect.bottom; ++row) {
        for (int column = rect.left; column < rect.right; ++column) {
            const int position = row * session.columns() + column;
            unsigned cell = 0;
            if (!IsAttributePosition(session, position) && !IsNonDisplayAt(session, position)) {
                cell = session.planes().characters[position];
                if (session.is3270() && IsAlaPosition(session, position)) cell |= kPrivateAlaCell;
            }
            put16(cell);
        }
    }
    // The ALA character table travels empty: a screen's ALA characters keep their own cell codes.
    put16(0);
    block.resize(block.size() + kAlaTableBytes, 0);
    return block;
}

std::optional<PrivateBlock> ReadPrivateBlock(ByteView block) {
    if (block.size() < 4) return std::nullopt;
    const auto get16 = [&](std::size_t at) {
        return static_cast<unsigned>(block[at] | (block[at + 1] << 8));
    };
    PrivateBlock result{.rows = static_cast<int>(get16(0)), .columns = static_cast<int>(get16(2))};
    const std::size_t count = static_cast<std::size_t>(result.rows) * result.columns;
    if (block.size() < 4 + 2 * count) return std::nullopt;
    result.cells.reserve(count);
    for (std::size_t at = 0; at < count; ++at)
        result.cells.push_back(static_cast<std::uint16_t>(get16(4 + 2 * at)));
    return result;
}

}  // namespace vantro
