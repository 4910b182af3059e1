// What the painting code keeps for each session between calls.
#pragma once

#include <windows.h>

#include <vector>

#include "engine/session.h"
#include "terminal/paint/painter.h"

namespace vantro {

enum class CrosshairMode { BothLines = 0, HorizontalOnly = 1, VerticalOnly = 2 };

struct DcRecord {
    HDC previous;
    HDC context;
    HGDIOBJ previousFont;
    bool fromWindow;
};

// What the window's status row shows: the character at each column (-1 where it is not known) and what it
// was drawn with. Text that the row already shows is not drawn again.
struct ShownStatusRow {
    struct Look {
        int left, top, cellWidth, cellHeight;
        COLORREF text, background;
        HFONT font;
        bool operator==(const Look&) const = default;
    };
    Look look{};
    std::vector<int> cells;
    bool separator = false;
};

struct PaintState {
    PaintMode mode = PaintMode::MarkedRows;
    int nesting = 0;
    std::vector<DcRecord> records;
    HDC dc = nullptr;
    bool crosshairShown = false;
    CrosshairMode crosshairMode = CrosshairMode::BothLines;
    ShownStatusRow statusRow;
};

// Inverts the crosshair's lines in the context; twice removes them.
void InvertCrosshair(Session& session, HDC dc);

inline PaintState& PaintStateOf(Session& session) {
    return session.state<PaintState>();
}

}  // namespace vantro
