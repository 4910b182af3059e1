/*
 * Draws the status row, the crosshair, underlines and the window's margins, and runs the full
 * redraw of a session. Status text goes through DrawStatusText, which holds it against what the
 * window's row already shows and skips output that would change nothing. That memory lives in the
 * session's paint state and is dropped when the background is filled or the row's look changes.
 * The functions that draw the row acquire the session's context themselves, while helpers that are
 * handed a context draw into it as it is.
 */
#include "terminal/paint/status_painter.h"

#include <string>
#include <vector>

#include "engine/frontend.h"
#include "engine/screen/changes.h"
#include "engine/screen/status_line.h"
#include "shared/text.h"
#include "terminal/paint/caret.h"
#include "terminal/paint/colors.h"
#include "terminal/paint/fonts.h"
#include "terminal/paint/paint_state.h"
#include "terminal/paint/painter.h"
#include "terminal/paint/session_dc.h"
#include "terminal/paint/vt_painter.h"
#include "terminal/ui/session_windows.h"

namespace vantro {
namespace {

constexpr int kStatusColorEntry = 32;
constexpr int kVtStatusColorEntry = 16;
constexpr int kSeparatorThickness = 3;
constexpr int kSeparatorGap = 2;
// A frame needs more margin than its own lines.
constexpr int kFrameMargin = 3;

const WindowMetrics& Metrics(const Session& session) {
    return session.block().windowInfo.current.live;
}

bool StatusRowShown(const Session& session) {
    if (!session.updatesAllowed()) return false;
    return !session.isVt() || session.profile.vtStatusLine == VtStatusLine::Indicator;
}

// The offset counts from the top of the grid: a toolbar of 30, an origin of 2 and an offset of 388
// put the row at 420.
int StatusRowTop(const Session& session) {
    return Metrics(session).originY + session.block().toolbar.height +
           session.block().options.statusLineOffset;
}

int GridWidth(const Session& session) {
    return session.columns() * Metrics(session).cellWidth;
}

// The status row as the session's window shows it; nothing while drawing into another context, such as a
// bitmap for the clipboard, and for VT sessions, whose painter draws over the row too.
ShownStatusRow* ShownRowOnWindow(Session& session, HDC dc) {
    PaintState& state = PaintStateOf(session);
    if (session.isVt()) {
        state.statusRow = {};
        return nullptr;
    }
    const bool onWindow =
        !state.records.empty() && state.records.back().fromWindow && state.records.back().context == dc;
    return onWindow ? &state.statusRow : nullptr;
}

// Reads the colours back from the context, so SetStatusColors has to come first.
ShownStatusRow::Look StatusLook(Session& session, HDC dc) {
    const WindowMetrics& live = Metrics(session);
    return {live.originX,     StatusRowTop(session), live.cellWidth,       live.cellHeight,
            GetTextColor(dc), GetBkColor(dc),        ScreenFontOf(session)};
}

// What the row showed is forgotten when it was drawn in another place, size, font or colours.
void TakeLook(ShownStatusRow& row, const ShownStatusRow::Look& look, int columns) {
    // After this the cells match the column count, which the indexing in RowShows and
    // DrawStatusText relies on.
    if (row.look == look && row.cells.size() == static_cast<std::size_t>(columns)) return;
    row = {look, std::vector<int>(static_cast<std::size_t>(columns), -1), false};
}

// The unknown value -1 equals no byte, so such a column is drawn. From the given column on, the
// text has to fit into the row.
bool RowShows(const ShownStatusRow& row, int column, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (row.cells[column + i] != static_cast<unsigned char>(text[i])) return false;
    }
    return true;
}

void DrawStatusText(Session& session, HDC dc, int column, std::string_view text) {
    const WindowMetrics& live = Metrics(session);
    // Text is cut at the row's end: with 80 columns, 10 characters at column 76 leave 4.
    const int count = std::min<int>(static_cast<int>(text.size()), session.columns() - column);
    if (count <= 0) return;
    text = text.substr(0, static_cast<std::size_t>(count));
    ShownStatusRow* shown = ShownRowOnWindow(session, dc);
    if (shown) {
        TakeLook(*shown, StatusLook(session, dc), session.columns());
        if (RowShows(*shown, column, text)) return;
    }
    const int x = live.originX + column * live.cellWidth;
    const int top = StatusRowTop(session);
    const RECT area{x, top, x + count * live.cellWidth, top + live.cellHeight};
    const std::vector<INT> advances(count, live.cellWidth);
    SelectObject(dc, ScreenFontOf(session));
    ExtTextOut(dc, x, top, ETO_OPAQUE | ETO_CLIPPED, &area, text.data(), count, advances.data());
    // What was drawn into another context is not recorded, as the window does not show it.
    if (!shown) return;
    for (std::size_t i = 0; i < text.size(); ++i)
        shown->cells[column + i] = static_cast<unsigned char>(text[i]);
}

// Pixels from the cell's top to the underline, two below the ascent if there is room. With an
// ascent of 12, cells 16, 14 and 13 high give 14, 13 and 12, so the line stays inside the cell.
int UnderlineOffset(const Session& session) {
    const int height = Metrics(session).cellHeight;
    const int ascent = session.state<SessionFonts>().ascent;
    if (ascent + 2 < height) return ascent + 2;
    if (ascent + 1 < height) return ascent + 1;
    return height - 1;
}

void FillArea(HDC dc, int left, int top, int right, int bottom, COLORREF color) {
    // A margin can come out empty or negative, for example when the grid is wider than the window.
    if (right <= left || bottom <= top) return;
    const RECT area{left, top, right, bottom};
    const OwnedBrush brush(CreateSolidBrush(color));
    FillRect(dc, &area, brush.get());
}

// LineTo leaves out the end point, so a caller that wants it drawn passes one pixel more.
void Line(HDC dc, int x0, int y0, int x1, int y1, COLORREF color) {
    const OwnedPen pen(CreatePen(PS_SOLID, 1, color));
    const SelectedObject selected(dc, pen.get());
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
}

}  // namespace

void InvertCrosshair(Session& session, HDC dc) {
    const WindowMetrics& live = Metrics(session);
    const PaintState& state = PaintStateOf(session);
    const int rowLength = session.isVt() ? kVtRowLength : std::max(1, session.columns());
    const int cursor = session.isVt()
                           ? session.block().vt.cursorRow * kVtRowLength + session.block().vt.cursorColumn
                           : session.screen().cursor;
    const int row = cursor / rowLength;
    const int column = cursor % rowLength;
    const int top = live.originY + session.block().toolbar.height;
    if (state.crosshairMode != CrosshairMode::HorizontalOnly)
        PatBlt(dc, live.originX + column * live.cellWidth, top, 1, session.rows() * live.cellHeight,
               DSTINVERT);
    if (state.crosshairMode != CrosshairMode::VerticalOnly)
        PatBlt(dc, live.originX, top + (row + 1) * live.cellHeight - 1, GridWidth(session), 1, DSTINVERT);
}

void SetStatusColors(Session& session, HDC dc) {
    const Profile& profile = session.profile;
    if (session.isVt())
        SetCellColors(dc, profile.vtForegroundColors[kVtStatusColorEntry],
                      profile.vtBackgroundColors[kVtStatusColorEntry]);
    else
        SetCellColors(dc, profile.foregroundColors[kStatusColorEntry],
                      profile.backgroundColors[kStatusColorEntry]);
}

void DrawStatusLine(Session& session, bool withSeparator) {
    if (!StatusRowShown(session)) return;
    const HeldSessionDc dc(session);
    if (!dc.held()) return;
    SetStatusColors(session, dc.get());
    const WindowMetrics& live = Metrics(session);
    ShownStatusRow* shown = ShownRowOnWindow(session, dc.get());
    // This comes before the separator test, because a changed look also clears the separator flag.
    if (shown) TakeLook(*shown, StatusLook(session, dc.get()), session.columns());
    if (withSeparator && !(shown && shown->separator)) {
        // Centred two pixels above the row, the line fills the gap between the grid and the row.
        const int middle = StatusRowTop(session) - kSeparatorGap;
        // With the row at 420 the middle is 418, and pixel rows 417 to 419 are filled.
        FillArea(dc.get(), live.originX, middle - kSeparatorThickness / 2, live.originX + GridWidth(session),
                 middle + kSeparatorThickness / 2 + 1, GetTextColor(dc.get()));
        if (shown) shown->separator = true;
    }
    // Blanks up to the full width wipe out what a longer text left behind.
    DrawStatusText(session, dc.get(), 0, PadWithBlanks(FormatStatusLine(session, true), session.columns()));
}

void DrawStatusIndicator(Session& session, int value, int indicator) {
    if (!StatusRowShown(session)) return;
    const HeldSessionDc dc(session);
    if (!dc.held()) return;
    SetStatusColors(session, dc.get());
    DrawStatusText(session, dc.get(), StatusIndicatorPlace(indicator).column,
                   FormatStatusIndicator(session, value, indicator, true));
}

void DrawCursorPosition(Session& session, int position) {
    DrawStatusIndicator(session, position, ToInt(StatusIndicator::CursorPosition));
}

void ShowStatusText(Session& session, std::string_view text) {
    if (!StatusRowShown(session)) return;
    const HeldSessionDc dc(session);
    if (!dc.held()) return;
    SetStatusColors(session, dc.get());
    DrawStatusText(session, dc.get(), 0, PadWithBlanks(text, session.columns()));
}

void DrawCrosshair(Session& session, bool shown) {
    PaintState& state = PaintStateOf(session);
    state.crosshairShown = shown;
    session.block().mouse.crosshair = shown;
    // While the context is held the ruler is off the screen, and letting go of it draws it as the flag says.
    if (state.nesting > 0) return;
    // The flag is already set, so the context's own hiding and showing take part. Turning on
    // inverts three times, at acquisition, here and at release, and the lines end up shown;
    // turning off inverts once, here, and they are gone. Both counts are odd, so the call suits a
    // change of the flag and not a repeat.
    const HeldSessionDc dc(session);
    if (dc.held()) InvertCrosshair(session, dc.get());
}

void DrawWindowBackground(Session& session, HDC dc) {
    HWND window = WindowOf(session);
    if (!window) return;
    // The grid's fill covers the status row.
    PaintStateOf(session).statusRow = {};
    RECT client{};
    GetClientRect(window, &client);
    const WindowMetrics& live = Metrics(session);
    const int toolbar = session.block().toolbar.height;
    const int left = live.originX;
    const int top = toolbar + live.originY;
    const int right = left + GridWidth(session);
    const int bottom = top + session.block().options.statusLineOffset + live.cellHeight;
    const bool border = session.profile.displayBorder;
    const COLORREF margin = border ? GetSysColor(COLOR_BTNFACE) : RGB(0, 0, 0);

    // The side margins run down to the client's bottom and the other two fit between them, so no
    // margin overlaps another.
    FillArea(dc, client.left, toolbar, left, client.bottom, margin);
    FillArea(dc, right, toolbar, client.right, client.bottom, margin);
    FillArea(dc, left, toolbar, right, top, margin);
    FillArea(dc, left, bottom, right, client.bottom, margin);
    const COLORREF grid =
        session.isVt() ? LogicalColorValue(session.profile.vtBackgroundColors[0]) : RGB(0, 0, 0);
    FillArea(dc, left, top, right, bottom, grid);
    if (!border) return;

    if (toolbar > 0) {
        Line(dc, client.left, toolbar - 1, client.right, toolbar - 1, GetSysColor(COLOR_BTNTEXT));
        if (live.originY > 0)
            Line(dc, client.left, toolbar, client.right, toolbar, GetSysColor(COLOR_BTNHIGHLIGHT));
    }
    const bool sides = live.originX > kFrameMargin;
    const bool ends = live.originY > kFrameMargin;
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
    const COLORREF face = GetSysColor(COLOR_3DLIGHT);
    // Two rings around the grid, the outer one first. With the grid from 10 to 650, inset 2 gives
    // columns 8 and 651, and inset 1 gives 9 and 650. Dark above and left, light below and right
    // make the grid look sunken.
    for (int inset = 2; inset >= 1; --inset) {
        const COLORREF upper = inset == 2 ? shadow : dark;
        const COLORREF lower = inset == 2 ? highlight : face;
        const int l = left - inset, t = top - inset, r = right + inset - 1, b = bottom + inset - 1;
        if (sides) {
            Line(dc, l, t, l, b + 1, upper);
            Line(dc, r, t, r, b + 1, lower);
        }
        if (ends) {
            Line(dc, l, t, r + 1, t, upper);
            Line(dc, l, b, r + 1, b, lower);
        }
    }
}

// The vertical position comes before the horizontal one, and the colour is a logical one. The
// caller passes the top of the cell row; the underline's offset is added here.
void DrawUnderline(Session& session, HDC dc, int y, int x, int width, int color) {
    const OwnedPen pen(CreatePen(PS_SOLID, 1, DrawingColor(color)));
    const SelectedObject selected(dc, pen.get());
    const int line = y + UnderlineOffset(session);
    MoveToEx(dc, x, line, nullptr);
    LineTo(dc, x + width, line);
}

void RedrawSessionScreen(Session& session, bool withSeparator) {
    if (!session.updatesAllowed()) return;
    DrawStatusLine(session, withSeparator);
    if (session.inBlockMode() && (session.is3270() || session.is5250())) {
        // Marking everything first makes MarkedRows cover the whole screen; the caret is placed
        // once the cells are drawn.
        MarkAllChanged(session);
        RepaintScreen(session, PaintMode::MarkedRows);
        SetSessionCaret(session);
    } else if (session.isVt()) {
        VtPaintScreen(session, VtPaintMode::Everything);
        SetSessionCaret(session);
    }
    session.block().paint.repaintPending = false;
}

void SetStatusIndicator(Session& session, StatusIndicator indicator) {
    // Sent even when the status row is not shown and nothing is drawn.
    NotifySessionChange(session, ChangeBits::Oia);
    const IndicatorState state = CurrentIndicatorState(session, indicator);
    DrawStatusIndicator(session, state.value, state.indicator);
}

}  // namespace vantro
