#include "terminal/paint/vt_painter.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <vector>

#include "engine/frontend.h"
#include "engine/screen/changes.h"
#include "engine/vt/vt_cells.h"
#include "engine/vt/vt_executor.h"
#include "engine/vt/vt_state.h"
#include "terminal/paint/colors.h"
#include "terminal/paint/fonts.h"
#include "terminal/paint/painter.h"
#include "terminal/paint/session_dc.h"
#include "terminal/paint/status_painter.h"
#include "terminal/ui/session_windows.h"

namespace vantro {
namespace {

constexpr int kPreferredSupplemental = '<';
constexpr int kHotspotForeground = 0;
constexpr int kHotspotBackground = 7;

const WindowMetrics& Metrics(const Session& session) {
    return session.block().windowInfo.current.live;
}

int Rows(const Session& session) {
    return std::clamp(session.rows(), 0, kVtMaxDisplayedRows);
}

int Columns(const Session& session) {
    return std::clamp(session.columns(), 1, kVtRowLength);
}

int GridTop(const Session& session) {
    return session.block().toolbar.height + Metrics(session).originY;
}

DisplayFrame* Cells() {
    static const std::unique_ptr<DisplayFrame> cells(new (std::nothrow) DisplayFrame);
    return cells.get();
}

// What the window's context holds now, so that unchanged colours and fonts are not set again.
struct DrawingCache {
    std::optional<Byte> colors;
    HFONT font = nullptr;
};

DrawingCache& Cache() {
    static DrawingCache cache;
    return cache;
}

VtLine LineOfRow(Session& session, int row) {
    const VtState& state = VtStateOf(session);
    const int line = VtViewBase(session) / kVtRowLength + row;
    return line >= 0 && line < kMaxVtLines ? state.lineAttributes[line] : VtLine::Single;
}

HFONT FontOfRun(Session& session, int set, Byte rendition, int& shift) {
    SessionFonts& fonts = FontsOf(session);
    shift = 0;
    switch (VtFontOfRun(set, rendition, session.profile.blinkToItalic, fonts.italic.get() != nullptr)) {
        case VtRunFont::Special:
            if (fonts.vt) return fonts.vt.get();
            break;
        case VtRunFont::Italic: shift = fonts.italicOverhang / 2; return fonts.italic.get();
        case VtRunFont::Screen: break;
    }
    return fonts.screen.get();
}

// Draws count cells at (x, y) of the context: text, colours, font and underline.
void DrawCells(Session& session, HDC dc, const DisplayCell* cells, int count, int x, int y, bool cached) {
    const VtState& state = VtStateOf(session);
    const WindowMetrics& live = Metrics(session);
    const DisplayCell& style = cells[0];
    const Byte rendition = static_cast<Byte>(style.flags);
    int set = style.characterSet;
    if (set == kPreferredSupplemental) set = state.preferredActive;

    Byte colors = style.colors;
    if (rendition & kVtHotspotFlag) colors = ColorPair(kHotspotForeground, kHotspotBackground);
    if (!cached || Cache().colors != colors) {
        SetCellColors(dc, Foreground(colors), Background(colors));
        if (cached) Cache().colors = colors;
    }
    int shift = 0;
    const HFONT font = FontOfRun(session, set, rendition, shift);
    if (font && (!cached || Cache().font != font)) {
        SelectObject(dc, font);
        if (cached) Cache().font = font;
    }
    count = std::min(count, kVtRowLength);
    std::array<Byte, kVtRowLength> codes{};
    for (int i = 0; i < count; ++i) codes[i] = cells[i].character;
    VtMapRun(state, std::span(codes).first(count), set);
    std::array<char, kVtRowLength> text{};
    std::copy_n(codes.begin(), count, text.begin());
    const RECT area{x, y, x + count * live.cellWidth, y + live.cellHeight};
    DrawCellText(dc, x - shift, y, ETO_CLIPPED | ETO_OPAQUE, area, std::span(text).first(count),
                 live.cellWidth);
    if (rendition & vt_rendition::kUnderline)
        DrawUnderline(session, dc, y, x, count * live.cellWidth, Foreground(colors));
}

// A double line: drawn at its own size into a bitmap, then stretched to twice the width (and, for a half
// of a double-height line, twice the height) into the window.
void DrawDoubleRun(Session& session, HDC dc, const DisplayCell* cells, int count, int row, int column,
                   VtLine line) {
    const std::optional<int> shown = VtDoubleLineCount(column, count, Columns(session));
    if (!shown) return;
    const WindowMetrics& live = Metrics(session);
    const int width = *shown * live.cellWidth;
    const int height = live.cellHeight;
    const OwnedDc memory(CreateCompatibleDC(dc));
    if (!memory) return;
    const OwnedBitmap bitmap(CreateCompatibleBitmap(dc, std::max(width, 1), std::max(height, 1)));
    if (!bitmap) return;
    const HGDIOBJ previousBitmap = SelectObject(memory.get(), bitmap.get());
    HPALETTE previousPalette = nullptr;
    if (InPaletteMode() && SessionPalette()) {
        previousPalette = SelectPalette(memory.get(), SessionPalette(), FALSE);
        RealizePalette(memory.get());
    }
    const HGDIOBJ previousFont = SelectObject(memory.get(), ScreenFontOf(session));
    DrawCells(session, memory.get(), cells, *shown, 0, 0, false);

    int sourceTop = 0;
    int sourceHeight = height;
    if (line == VtLine::DoubleHeightTop) sourceHeight = height / 2;
    if (line == VtLine::DoubleHeightBottom) {
        sourceTop = height / 2;
        sourceHeight = height - height / 2;
    }
    const int previousMode = SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, live.originX + column * 2 * live.cellWidth, GridTop(session) + row * height, 2 * width,
               height, memory.get(), 0, sourceTop, width, sourceHeight, SRCCOPY);
    SetStretchBltMode(dc, previousMode);

    SelectObject(memory.get(), previousFont);
    if (previousPalette) SelectPalette(memory.get(), previousPalette, FALSE);
    SelectObject(memory.get(), previousBitmap);
}

void DrawRun(Session& session, HDC dc, const DisplayCell* cells, int count, int row, int column) {
    if (count <= 0) return;
    const VtLine line = LineOfRow(session, row);
    if (line != VtLine::Single) {
        DrawDoubleRun(session, dc, cells, count, row, column, line);
        // The window's context keeps what it had; the cache still tells it.
        return;
    }
    const WindowMetrics& live = Metrics(session);
    DrawCells(session, dc, cells, count, live.originX + column * live.cellWidth,
              GridTop(session) + row * live.cellHeight, true);
}

bool ShowsCursorPage(Session& session) {
    return VtStateOf(session).displayedPage == session.block().vt.cursorPage;
}

}  // namespace

void VtPaintScreen(Session& session, VtPaintMode mode) {
    if (!session.updatesAllowed() || !session.isVt()) return;
    DisplayFrame* cells = Cells();
    if (!cells) return;
    if (mode == VtPaintMode::Everything) MarkAllChanged(session);
    // A hotspot word is found among the cells around it; without hotspots the rows that are not drawn
    // need not be built.
    const bool allRows = mode != VtPaintMode::Marked || session.profile.showHotspots;
    VtBuildCells(
        session, *cells,
        allRows ? std::span<const Byte>() : std::span<const Byte>(session.block().paint.changedRows));
    // The hotspot bit of a VT cell is the one of block-mode cells.
    if (session.profile.showHotspots)
        MarkHotspotCells(session, *cells, session.rows() * kVtRowLength, kVtRowLength);
    if (mode == VtPaintMode::BuildOnly) {
        if (DisplayFrame* copy = FrameCopyFor(session)) *copy = *cells;
        return;
    }
    const HeldSessionDc held(session);
    if (!held.held()) return;
    HDC dc = held.get();
    const std::vector<CellRun> runs =
        VtMarkedRuns(*cells, session.block().paint.changedRows, Rows(session), Columns(session));
    Cache() = {.font = static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT))};
    for (const CellRun& run : runs)
        DrawRun(session, dc, &(*cells)[run.first], run.count, run.first / kVtRowLength,
                run.first % kVtRowLength);
    if (const HFONT screen = ScreenFontOf(session); Cache().font != screen) SelectObject(dc, screen);
    Cache() = {};
    ClearChangeMarks(session);
}

bool VtCellVisible(Session& session, int position) {
    const int base = VtViewBase(session);
    return position >= base && position < base + Rows(session) * kVtRowLength;
}

void VtPaintCell(Session& session, int position) {
    if (!session.updatesAllowed() || !ShowsCursorPage(session) || !VtCellVisible(session, position)) return;
    const int shown = position - VtViewBase(session);
    const int row = shown / kVtRowLength;
    const int column = shown % kVtRowLength;
    if (column >= Columns(session)) return;
    const DisplayCell cell = VtBuildCellAt(session, row, column);
    const HeldSessionDc held(session);
    if (!held.held()) return;
    // True display paints every character this way, so a font is selected only when it changes.
    HDC dc = held.get();
    Cache() = {.font = static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT))};
    DrawRun(session, dc, &cell, 1, row, column);
    const HFONT screen = ScreenFontOf(session);
    if (Cache().font != screen) SelectObject(dc, screen);
    Cache() = {};
}

bool ScrollVtScreen(Session& session, int first, int last, int left, int right, int lines) {
    const VtState& state = VtStateOf(session);
    if (!state.trueDisplay || !session.updatesAllowed() || !ShowsCursorPage(session) || lines == 0)
        return false;
    const int top = std::max(first - state.viewTop, 0);
    const int bottom = std::min(last - state.viewTop, Rows(session) - 1);
    left = std::max(left, 0);
    right = std::min(right, Columns(session) - 1);
    if (top > bottom || left > right) return false;
    HWND window = WindowOf(session);
    if (!window) return false;
    // The picture must show the planes before it moves.
    if (session.block().paint.repaintPending) VtPaintScreen(session, VtPaintMode::Marked);
    const HeldSessionDc held(session);
    if (!held.held()) return false;
    const WindowMetrics& live = Metrics(session);
    const RECT area{live.originX + left * live.cellWidth, GridTop(session) + top * live.cellHeight,
                    live.originX + (right + 1) * live.cellWidth,
                    GridTop(session) + (bottom + 1) * live.cellHeight};
    const int direction = lines > 0 ? -1 : 1;
    for (const int step :
         VtScrollSteps(state.smoothScroll, session.profile.vtSmoothScrollSpeed, live.cellHeight))
        ScrollWindowEx(window, 0, direction * step, &area, &area, nullptr, nullptr, 0);
    return true;
}

}  // namespace vantro
