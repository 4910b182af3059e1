#include "engine/vt/vt_rectangles.h"

#include <algorithm>

#include "engine/vt/vt_executor.h"
#include "engine/vt/vt_screen.h"
#include "engine/vt/vt_state.h"

namespace vantro {
namespace {

// A rectangle of a page, 0-based, already cut at the page's last line and last column. A stream runs in
// reading order from (top, left) to (bottom, right), so its right edge may lie left of its left one.
struct Rect {
    int top = 0, left = 0, bottom = -1, right = -1;
    bool empty() const { return bottom < top || right < 0 || left < 0; }
    int rows() const { return bottom - top + 1; }
    int columns() const { return right - left + 1; }
};

int Columns(const Session& session) {
    return std::clamp(session.columns(), 1, kVtRowLength);
}

int Lines(Session& session) {
    return std::clamp(VtStateOf(session).linesPerPage, 1, kMaxVtLines);
}

// Parameters top, left, bottom, right from the slot given, 1-based with 0 for the default.
Rect TakeRect(Session& session, const VtParams& params, int slot, bool stream = false) {
    const VtState& state = VtStateOf(session);
    const int lines = Lines(session);
    const int columns = Columns(session);
    int top = std::max(params[slot], 1);
    int left = std::max(params[slot + 1], 1);
    int bottom = params[slot + 2] > 0 ? params[slot + 2] : lines;
    int right = params[slot + 3] > 0 ? params[slot + 3] : columns;
    if (bottom < top || (right < left && !(stream && bottom > top))) return {};
    if ((state.mode & vt_mode::kOrigin) != 0) {
        top += state.top;
        bottom += state.top;
        left += VtLeftMargin(session);
        right += VtLeftMargin(session);
    }
    if (top > lines || left > columns) return {};
    return {top - 1, left - 1, std::min(bottom, lines) - 1, std::min(right, columns) - 1};
}

int PageOffset(Session& session, int page) {
    return page * Lines(session) * kVtRowLength;
}

int CursorPageOffset(Session& session) {
    return VtStateOf(session).pageOffset;
}

int Pages(Session& session) {
    return std::max(VtStateOf(session).pages, 1);
}

bool StreamExtent(Session& session) {
    return (VtStateOf(session).mode & vt_mode::kRectangleExtent) == 0;
}

void MarkAll(Session& session) {
    VtMarkDirty(session, kVtAllRows);
}

// The rendition bytes that a change covers: the rectangle's, or in stream extent those in reading order
// from its first to its last position.
template <class Change>
void ForEachRendition(Session& session, const Rect& rect, Change change) {
    VtState& state = VtStateOf(session);
    const std::span<Byte> renditions = state.renditions();
    if (renditions.empty()) return;
    const bool stream = StreamExtent(session);
    const int base = CursorPageOffset(session);
    const int lastColumn = Columns(session) - 1;
    for (int row = rect.top; row <= rect.bottom; ++row) {
        int from = rect.left;
        int to = rect.right;
        if (stream && rect.rows() > 1) {
            if (row > rect.top) from = 0;
            if (row < rect.bottom) to = lastColumn;
        }
        const int start = base + row * kVtRowLength;
        for (int column = from; column <= to; ++column) {
            const int at = start + column;
            if (at >= 0 && at < static_cast<int>(renditions.size())) renditions[at] = change(renditions[at]);
        }
    }
    MarkAll(session);
}

}  // namespace

void VtCopyRect(Session& session, const VtParams& params) {
    const Rect source = TakeRect(session, params, 0);
    if (source.empty()) return;
    const int sourcePage = std::min(std::max(params[4], 1), Pages(session)) - 1;
    const int targetTop = std::max(params[5], 1) - 1;
    const int targetLeft = std::max(params[6], 1) - 1;
    const int targetPage = std::min(std::max(params[7], 1), Pages(session)) - 1;
    if (targetTop >= Lines(session) || targetLeft >= Columns(session)) return;
    const int rows = std::min(source.rows(), Lines(session) - targetTop);
    const int columns = std::min(source.columns(), Columns(session) - targetLeft);
    const int from = PageOffset(session, sourcePage) + source.top * kVtRowLength + source.left;
    const int to = PageOffset(session, targetPage) + targetTop * kVtRowLength + targetLeft;
    // Rows are taken from the end that the destination does not cover first, so that a rectangle copied
    // onto an overlapping one arrives whole.
    const bool upwards = to > from;
    for (int i = 0; i < rows; ++i) {
        const int row = upwards ? rows - 1 - i : i;
        VtMoveCells(session, to + row * kVtRowLength, from + row * kVtRowLength, columns);
    }
    MarkAll(session);
}

void VtFillRect(Session& session, const VtParams& params) {
    const int character = params[0];
    if (character < 32 || (character >= 127 && character <= 159) || character > 255) return;
    const Rect rect = TakeRect(session, params, 1);
    if (rect.empty()) return;
    VtState& state = VtStateOf(session);
    if (state.sets().empty()) return;
    const std::span<Byte> characters = session.planes().characters;
    const int size = std::min(state.bufferSize(), static_cast<int>(characters.size()));
    for (int row = rect.top; row <= rect.bottom; ++row) {
        const int start = CursorPageOffset(session) + row * kVtRowLength + rect.left;
        for (int at = std::max(start, 0); at < std::min(start + rect.columns(), size); ++at) {
            characters[at] = static_cast<Byte>(character);
            state.colours()[at] = state.colour;
            state.renditions()[at] = state.rendition;
            state.sets()[at] = state.set;
        }
    }
    MarkAll(session);
}

void VtEraseRect(Session& session, const VtParams& params, bool selective) {
    const Rect rect = TakeRect(session, params, 0);
    if (rect.empty()) return;
    for (int row = rect.top; row <= rect.bottom; ++row) {
        const int start = CursorPageOffset(session) + row * kVtRowLength + rect.left;
        if (selective) {
            VtSelectiveBlank(session, start, rect.columns());
        } else {
            VtBlankCells(session, start, rect.columns());
        }
    }
    MarkAll(session);
}

void VtChangeRectAttrs(Session& session, const VtParams& params) {
    const Rect rect = TakeRect(session, params, 0, StreamExtent(session));
    if (rect.empty()) return;
    const Byte set = static_cast<Byte>(params[4]);
    const Byte clear = static_cast<Byte>(params[5]);
    ForEachRendition(session, rect,
                     [&](Byte rendition) { return static_cast<Byte>((rendition | set) & ~clear); });
}

void VtReverseRectAttrs(Session& session, const VtParams& params) {
    const Rect rect = TakeRect(session, params, 0, StreamExtent(session));
    if (rect.empty()) return;
    const Byte toggle = static_cast<Byte>(params[4]);
    ForEachRendition(session, rect, [&](Byte rendition) { return static_cast<Byte>(rendition ^ toggle); });
}

}  // namespace vantro
