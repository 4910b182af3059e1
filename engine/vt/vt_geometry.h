// What the VT executor and its cell, line and scroll primitives share: the cursor page's rows and
// columns as the buffer holds them, and the line attribute of a row.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/session.h"
#include "engine/vt/vt_state.h"

namespace vantro::vt_page {

inline ScbVt& Vt(Session& session) {
    return session.block().vt;
}

inline int Columns(const Session& session) {
    return std::clamp(session.columns(), 1, kVtRowLength);
}

inline int Rows(const Session& session) {
    return std::clamp(session.rows(), 1, kVtMaxDisplayedRows);
}

inline int LastLine(Session& session) {
    return std::max(VtStateOf(session).linesPerPage, 1) - 1;
}

inline bool Has(const VtState& state, std::uint32_t bit) {
    return (state.mode & bit) != 0;
}

inline int Position(Session& session, int row, int column) {
    return VtStateOf(session).pageOffset + row * kVtRowLength + column;
}

// The positions of a row between two columns, inclusive, as a buffer range.
struct Range {
    int first;
    int count;
};

inline Range RowRange(Session& session, int row, int from, int to) {
    from = std::clamp(from, 0, kVtRowLength - 1);
    to = std::clamp(to, 0, kVtRowLength - 1);
    return {Position(session, row, from), std::max(to - from + 1, 0)};
}

inline VtLine& LineAttribute(Session& session, int row) {
    VtState& state = VtStateOf(session);
    const int line = std::clamp(state.pageFirstLine + row, 0, kMaxVtLines - 1);
    return state.lineAttributes[line];
}

}  // namespace vantro::vt_page
