/*
 * Builds the display cells of a block-mode session, finds the runs that need drawing and puts them
 * out through GDI. A repaint goes through PaintBlockScreen, which builds the frame, compares it
 * with the previous one or takes the marked rows, draws the runs and keeps the frame as the next
 * base. One pair of frames serves all sessions, so a comparison counts only while the owner number
 * is that of the painted session. Colours and fonts pass through a cache that has to be emptied
 * when they are set without it.
 */
#include "terminal/paint/painter.h"

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "engine/frontend.h"
#include "engine/screen/changes.h"
#include "engine/screen/fields.h"
#include "engine/tn5250/cells.h"
#include "engine/win32/graphics_client.h"
#include "shared/hotspots.h"
#include "terminal/paint/colors.h"
#include "terminal/paint/fonts.h"
#include "terminal/paint/paint_state.h"
#include "terminal/paint/session_dc.h"
#include "terminal/paint/status_painter.h"
#include "terminal/paint/vt_painter.h"
#include "terminal/selection/selection.h"

namespace vantro {
namespace {

constexpr Byte kAplSlot = cset::kApl;
// Smaller cells have no room for a button frame around a hotspot.
constexpr int kMinButtonWidth = 8;
// Both limits are strict: a cell of 8 by 15 pixels gets no button, one of 9 by 16 does.
constexpr int kMinButtonHeight = 15;
// Logical colours of 5250 hotspot cells: black on white.
constexpr int k5250HotspotForeground = 0, k5250HotspotBackground = 7;

// The cells being painted and the frame that the screen shows, shared by all sessions.
struct Frames {
    DisplayFrame cells;
    DisplayFrame previous;
    int owner = -1;  // the session number whose frame `previous` holds
};

// The allocation is tried once and does not throw. If it fails the pointer stays null from then
// on, so callers test it.
Frames* SharedFrames() {
    static const std::unique_ptr<Frames> frames(new (std::nothrow) Frames);
    return frames.get();
}

// What the device context holds now, so that unchanged colours and fonts are not set again.
struct DrawingCache {
    std::optional<Byte> colors;
    HFONT font = nullptr;
};

// One cache for all sessions, right for a single context at a time, which is why DrawRuns empties
// it before and after a batch.
DrawingCache& Cache() {
    static DrawingCache cache;
    return cache;
}

const WindowMetrics& Metrics(const Session& session) {
    return session.block().windowInfo.current.live;
}

// Right and bottom are exclusive. With origin 4 and 2, a toolbar of 30 and cells of 8 by 16, three
// cells from row 5, column 10 give left 84, top 30 + 2 + 80 = 112, right 108 and bottom 128. The
// count is not cut at the row's end.
RECT CellRectangle(const Session& session, int row, int column, int count) {
    const WindowMetrics& live = Metrics(session);
    const int x = live.originX + column * live.cellWidth;
    const int y = session.block().toolbar.height + live.originY + row * live.cellHeight;
    return {x, y, x + count * live.cellWidth, y + live.cellHeight};
}

void SelectCachedFont(HDC dc, HFONT font) {
    if (!font || Cache().font == font) return;
    SelectObject(dc, font);
    Cache().font = font;
}

void InvertLine(HDC dc, int x, int y, int width, int height) {
    PatBlt(dc, x, y, width, height, DSTINVERT);
}

// The lines lie inside the area and invert what is there, so they have to come after the text,
// whose opaque fill would wipe them out.
void DrawOutline(HDC dc, const RECT& area, Outline outline) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (HasAny(outline, Outline::Top)) InvertLine(dc, area.left, area.top, width, 1);
    if (HasAny(outline, Outline::Bottom)) InvertLine(dc, area.left, area.bottom - 1, width, 1);
    if (HasAny(outline, Outline::Left)) InvertLine(dc, area.left, area.top, 1, height);
    if (HasAny(outline, Outline::Right)) InvertLine(dc, area.right - 1, area.top, 1, height);
}

// LineTo leaves out its end point and the next line starts there, so the change of pen at the
// corner leaves no gap. The caller's area shrinks by one pixel on each side, which keeps the
// text's fill inside the frame.
void DrawButtonFrame(HDC dc, RECT& area) {
    const OwnedPen light(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT)));
    const OwnedPen dark(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)));
    const HGDIOBJ previous = SelectObject(dc, light.get());
    MoveToEx(dc, area.left, area.bottom - 1, nullptr);
    LineTo(dc, area.left, area.top);
    LineTo(dc, area.right - 1, area.top);
    SelectObject(dc, dark.get());
    LineTo(dc, area.right - 1, area.bottom - 1);
    LineTo(dc, area.left, area.bottom - 1);
    SelectObject(dc, previous);
    InflateRect(&area, -1, -1);
}

// The base and APL sets are drawn in the session's fonts; a programmed-symbol set is drawn by the graphics
// library in the shapes that the host loaded, foreground in the high half of the colour byte.
void DrawText(HDC dc, int x, int y, UINT options, const RECT& area, const std::vector<char>& text,
              int cellWidth, const DisplayCell& style) {
    const Byte set = style.characterSet & cset::kSetMask;
    if (set > kAplSlot) {
        const Bytes symbols(text.begin(), text.end());
        const Byte colours = static_cast<Byte>((Foreground(style.colors) << 4) | Background(style.colors));
        if (DrawProgrammedSymbols(dc, area.left, area.top, symbols, set, colours)) return;
    }
    DrawCellText(dc, x, y, options, area, text, cellWidth);
}

// A 5250 field with column separators shows a line at the left edge of each cell, or only its foot.
void DrawColumnSeparators(const Session& session, HDC dc, const RECT& area) {
    const int width = Metrics(session).cellWidth;
    const bool dots = session.profile.columnSeparators == ColumnSeparators::Dots;
    const int height = area.bottom - area.top;
    const int lineHeight = dots ? std::min(2, height) : height;
    // The step is at least 1, so that a cell width of 0 cannot keep the loop from ending.
    for (int x = area.left; x < area.right; x += std::max(width, 1)) {
        InvertLine(dc, x, area.bottom - lineHeight, 1, lineHeight);
    }
}

void BuildCells(const Session& session, std::span<DisplayCell> cells) {
    if (session.is5250()) {
        Build5250Cells(session, cells);
    } else {
        Build3270Cells(session, cells);
    }
    // Hotspots are found in the finished characters, so the marking follows the build and stops at
    // the screen's size.
    if (session.profile.showHotspots)
        MarkHotspotCells(session, cells, session.screenSize(), session.columns());
}

std::optional<DisplayCell> BuildCell(const Session& session, int position) {
    return session.is5250() ? Build5250Cell(session, position) : Build3270Cell(session, position);
}

// Cells of ALA characters with a blank glyph are left as they are: the ALA drawer owns them.
void DrawAlaCell(Session&, int, Byte, bool) {}

// Draws cells that lie in one row and share the look of the first. The order matters: picture,
// button frame, text, then underline, outline and separators on top.
void DrawRowPiece(Session& session, HDC dc, std::span<const DisplayCell> cells, int first, int count,
                  UINT options, int shift, HDC graphics) {
    const WindowMetrics& live = Metrics(session);
    const int columns = session.columns();
    const DisplayCell& style = cells[first];
    const RECT full = CellRectangle(session, first / columns, first % columns, count);
    if (!session.is5250() && HasAny(style.flags, CellFlags::AlaBlank)) {
        for (int i = 0; i < count; ++i)
            DrawAlaCell(session, first + i, style.colors, HasAny(style.flags, CellFlags::Underline));
        return;
    }
    if (graphics) {
        // The picture's terminal area starts at its own offset in the bitmap.
        const ScbGraphics& picture = session.block().graphics;
        // Window pixels are turned back into grid pixels: with the grid at 4, 32 a piece at 84,
        // 112 lies at 80, 80, and the picture's own offset is added to that.
        const int gridTop = session.block().toolbar.height + live.originY;
        BitBlt(dc, full.left, full.top, full.right - full.left, full.bottom - full.top, graphics,
               picture.left + full.left - live.originX, picture.top + full.top - gridTop, SRCCOPY);
    }
    RECT area = full;
    // 5250 hotspots show in their own colours, without a button.
    if (HasAny(style.flags, CellFlags::Hotspot) && !session.is5250() && live.cellWidth > kMinButtonWidth &&
        live.cellHeight > kMinButtonHeight)
        DrawButtonFrame(dc, area);
    std::vector<char> text;
    text.reserve(count);
    for (int i = 0; i < count; ++i) text.push_back(static_cast<char>(cells[first + i].character));
    DrawText(dc, full.left - shift, full.top, options, area, text, live.cellWidth, style);

    if (HasAny(style.flags, CellFlags::Underline))
        DrawUnderline(session, dc, full.top, full.left, full.right - full.left, Foreground(style.colors));
    DrawOutline(dc, full, style.outline);
    if (session.is5250() && HasAny(style.flags, kColumnSeparators)) DrawColumnSeparators(session, dc, full);
}

std::vector<RowChange> MarkedRows(const Session& session) {
    std::vector<RowChange> rows;
    const auto& marks = session.block().paint.changedRows;
    for (int row = 0; row < session.rows() && row < static_cast<int>(marks.size()); ++row) {
        if (marks[row]) rows.push_back({row, 0});
    }
    return rows;
}

// The caller has to hold the session's context. The last run may leave the APL or italic font
// selected, and PaintBlockCell counts on finding the screen font there.
void DrawRuns(Session& session, const DisplayFrame& cells, std::span<const CellRun> runs, HDC graphics) {
    HDC dc = SessionDc(session);
    Cache() = {};
    for (const CellRun& run : runs) DrawCellRun(session, cells, run.first, run.count, graphics);
    SelectObject(dc, ScreenFontOf(session));
    Cache() = {};
}

// The session's picture in a memory context for the run drawer; null when it has none or that fails.
struct GraphicsContext {
    OwnedDc dc;
    HGDIOBJ previous = nullptr;

    // A bitmap can be selected into one memory context at a time, so it is taken out before this
    // one is deleted.
    ~GraphicsContext() {
        if (dc && previous) SelectObject(dc.get(), previous);
    }
};

bool HasPicture(const Session& session) {
    const ScbGraphics& graphics = session.block().graphics;
    return graphics.bitmap != 0 && graphics.imageValid;
}

void PaintBlockScreen(Session& session, PaintMode mode) {
    if (!session.updatesAllowed()) return;
    Frames* frames = SharedFrames();
    if (!frames) return;
    const int size = session.screenSize();
    // The frames have a fixed number of cells; a larger size would take the spans and the copy
    // past their end.
    if (size <= 0 || size > kCellCount) return;
    PaintState& state = PaintStateOf(session);
    // Nothing is drawn and the marks stay. The cells as they are now become the base, so the next
    // comparison finds what was altered since.
    if (mode == PaintMode::BuildOnly) {
        BuildCells(session, frames->previous);
        frames->owner = session.number();
        state.mode = PaintMode::Changes;
        return;
    }
    BuildCells(session, frames->cells);
    const HeldSessionDc dc(session);
    // Marks and previous frame are still untouched here, so a later paint can find the same
    // changes.
    if (!dc.held()) return;
    GraphicsContext graphics;
    if (HasPicture(session)) {
        graphics.dc.reset(CreateCompatibleDC(dc.get()));
        if (graphics.dc)
            graphics.previous =
                SelectObject(graphics.dc.get(), FromHandle32<HBITMAP>(session.block().graphics.bitmap));
        if (!graphics.previous) {
            graphics.dc.reset();
            PaintGraphicsBitmap(session, dc.get());
            MarkAllChanged(session);
            mode = PaintMode::MarkedRows;
        }
    }
    // Read before the owner changes below. If another session painted last, the previous frame
    // says nothing about this one.
    const bool ownsCopy = frames->owner == session.number();
    const auto cells = std::span(frames->cells).first(size);
    const auto before = std::span(frames->previous).first(size);
    std::vector<CellRun> runs;
    if (mode == PaintMode::Changes && ownsCopy && graphics.dc)
        runs = DifferingRuns(cells, before, session.rows(), session.columns());
    else if (mode == PaintMode::Changes && ownsCopy)
        runs = SplitIntoRuns(cells, DiffFrames(cells, before, session.rows(), session.columns()),
                             session.columns());
    else
        runs = SplitIntoRuns(cells, MarkedRows(session), session.columns());
    DrawRuns(session, frames->cells, runs, graphics.dc.get());
    // Marks and copy change after the drawing: from here on the previous frame stands for what the
    // session shows.
    ClearChangeMarks(session);
    std::copy_n(frames->cells.begin(), size, frames->previous.begin());
    frames->owner = session.number();
    state.mode = PaintMode::Changes;
}

void PaintBlockCell(Session& session, int position) {
    NotifySessionChange(session, ChangeBits::Ps);
    if (!session.updatesAllowed() || position < 0 || position >= session.screenSize()) return;
    const std::optional<DisplayCell> cell = BuildCell(session, position);
    if (!cell) return;
    const HeldSessionDc dc(session);
    if (!dc.held()) return;
    if (IsAlaPosition(session, position)) {
        DrawAlaCell(session, position, cell->colors, HasAny(cell->flags, CellFlags::Underline));
        return;
    }
    // The copy stays what the screen shows, so the next comparison sees this cell as drawn.
    if (Frames* frames = SharedFrames(); frames && frames->owner == session.number()) {
        frames->previous[position] = *cell;
    }
    SessionFonts& fonts = FontsOf(session);
    const int columns = session.columns();
    const RECT full = CellRectangle(session, position / columns, position % columns, 1);
    RECT area = full;
    // The outline is not drawn again; the fill keeps off its top and bottom lines instead. A cell
    // from 112 to 128 with both is filled from 113 to 127, and the lines at 112 and 127 remain.
    if (HasAny(cell->outline, Outline::Top)) ++area.top;
    if (HasAny(cell->outline, Outline::Bottom)) --area.bottom;
    SetCellColors(dc.get(), Foreground(cell->colors), Background(cell->colors));
    int shift = 0;
    if ((cell->characterSet & cset::kSetMask) == kAplSlot && fonts.apl) {
        SelectObject(dc.get(), fonts.apl.get());
    } else if (HasAny(cell->flags, CellFlags::Italic) && fonts.italic) {
        SelectObject(dc.get(), fonts.italic.get());
        shift = fonts.italicOverhang / 2;
    }
    DrawText(dc.get(), full.left - shift, full.top, ETO_CLIPPED | ETO_OPAQUE, area,
             {static_cast<char>(cell->character)}, Metrics(session).cellWidth, *cell);
    if (HasAny(cell->flags, CellFlags::Underline))
        DrawUnderline(session, dc.get(), full.top, full.left, full.right - full.left,
                      Foreground(cell->colors));
    if (session.is5250() && HasAny(cell->flags, kColumnSeparators))
        DrawColumnSeparators(session, dc.get(), full);
    // The next painter expects the screen font, and the cache is emptied because colours and font
    // were set without it.
    SelectObject(dc.get(), ScreenFontOf(session));
    Cache() = {};
}

}  // namespace

// Flags are added and never taken away, so the cells have to be freshly built. Cells past the
// count stay as they are.
void MarkHotspotCells(const Session& session, std::span<DisplayCell> cells, int count, int rowLength) {
    if (rowLength <= 0 || count <= 0) return;
    const std::size_t size = std::min(cells.size(), static_cast<std::size_t>(count));
    Bytes characters(size);
    for (std::size_t i = 0; i < size; ++i) characters[i] = cells[i].character;
    const HotspotScreen screen{.characters = characters, .rowLength = rowLength};
    const std::vector<bool> marked = MarkHotspots(ProgramHotspots(session.type()), screen);
    for (std::size_t i = 0; i < size; ++i) {
        if (marked[i]) cells[i].flags = cells[i].flags | CellFlags::Hotspot;
    }
}

void Paint3270Screen(Session& session, PaintMode mode) {
    PaintBlockScreen(session, mode);
}

void Paint5250Screen(Session& session, PaintMode mode) {
    PaintBlockScreen(session, mode);
}

// The given context becomes the session's current one, so the nested acquisition in
// PaintBlockScreen draws into it. Marking everything first makes MarkedRows mean the whole screen.
void PaintScreenInto(Session& session, HDC dc) {
    if (!AcquireSessionDC(&session, dc)) return;
    MarkAllChanged(session);
    PaintBlockScreen(session, PaintMode::MarkedRows);
    ReleaseSessionDC(&session, dc);
    // The frame copy now holds what the bitmap shows, not what the window shows.
    if (Frames* frames = SharedFrames(); frames && frames->owner == session.number()) frames->owner = -1;
    // The paint above cleared the marks. With no owner for the copy the next paint goes by marked
    // rows, so they have to be set again.
    MarkAllChanged(session);
}

void Paint3270Cell(Session& session, int position) {
    PaintBlockCell(session, position);
}

void Paint5250Position(Session& session, int position) {
    PaintBlockCell(session, position);
}

// The first cell decides colours, font and flags for the whole run, so its cells have to share one
// look. Without a held context nothing is drawn.
void DrawCellRun(Session& session, std::span<const DisplayCell> cells, int first, int count, HDC graphics) {
    HDC dc = SessionDc(session);
    if (!dc || count <= 0) return;
    const DisplayCell& style = cells[first];
    SessionFonts& fonts = FontsOf(session);

    UINT options = ETO_CLIPPED | ETO_OPAQUE;
    const bool showPicture =
        graphics && !(style.characterSet & cset::kTransparencyMask) && Background(style.colors) == 0;
    // Both the background mode and the missing ETO_OPAQUE are needed: either one alone would still
    // fill behind the text.
    const int previousMode = showPicture ? SetBkMode(dc, TRANSPARENT) : 0;
    if (showPicture) options = ETO_CLIPPED;

    if (HasAny(style.flags, CellFlags::Hotspot) && session.is5250()) {
        SetCellColors(dc, k5250HotspotForeground, k5250HotspotBackground);
        // The cache holds a cell's colour byte, which does not describe these colours; emptying it
        // makes the next plain run set its own.
        Cache().colors.reset();
    } else if (HasAny(style.flags, CellFlags::Hotspot)) {
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        Cache().colors.reset();
    } else if (Cache().colors != style.colors) {
        SetCellColors(dc, Foreground(style.colors), Background(style.colors));
        Cache().colors = style.colors;
    }

    int shift = 0;
    // APL comes before italic, so an italic APL cell takes the APL font and no shift.
    if ((style.characterSet & cset::kSetMask) == kAplSlot && fonts.apl) {
        SelectCachedFont(dc, fonts.apl.get());
    } else if (HasAny(style.flags, CellFlags::Italic) && fonts.italic) {
        SelectCachedFont(dc, fonts.italic.get());
        // Half the overhang, rounded down: 3 pixels move the text 1 to the left, while the filled
        // rectangle stays in place.
        shift = fonts.italicOverhang / 2;
    } else {
        SelectCachedFont(dc, fonts.screen.get());
    }

    const int columns = std::max(1, session.columns());
    for (int position = first; position < first + count;) {
        // With 80 columns, 30 cells from position 150 (column 70) go out as 10 to the row's end
        // and then 20 from position 160.
        const int piece = std::min(first + count - position, columns - position % columns);
        DrawRowPiece(session, dc, cells, position, piece, options, shift, graphics);
        RedrawMarkingOverCells(session, dc, position, piece);
        position += piece;
    }
    if (showPicture) SetBkMode(dc, previousMode);
}

void DrawCellText(HDC dc, int x, int y, UINT options, const RECT& area, std::span<const char> text,
                  int cellWidth) {
    const std::vector<INT> advances(text.size(), cellWidth);
    ExtTextOut(dc, x, y, options, &area, text.data(), static_cast<UINT>(text.size()), advances.data());
}

// Just the owner changes; the cells stay as they are, and the session's next paint in Changes mode
// compares with them.
DisplayFrame* FrameCopyFor(Session& session) {
    Frames* frames = SharedFrames();
    if (!frames) return nullptr;
    frames->owner = session.number();
    return &frames->previous;
}

void RepaintScreen(Session& session, PaintMode mode) {
    if (session.isVt()) {
        VtPaintScreen(session, mode == PaintMode::BuildOnly ? VtPaintMode::BuildOnly : VtPaintMode::Marked);
        return;
    }
    if (!session.inBlockMode()) return;
    if (session.is3270()) Paint3270Screen(session, mode);
    if (session.is5250()) Paint5250Screen(session, mode);
}

// The stored mode is MarkedRows until the session's first block paint or capture, and Changes
// after that.
void RepaintScreen(Session& session) {
    RepaintScreen(session, PaintStateOf(session).mode);
}

void CapturePreviousFrame(Session& session) {
    if (session.is5250() && session.inBlockMode()) Paint5250Screen(session, PaintMode::BuildOnly);
}

void RepaintPosition(Session& session, int position) {
    if (session.isVt()) VtPaintCell(session, position);
    if (session.is3270()) Paint3270Cell(session, position);
    if (session.is5250()) Paint5250Position(session, position);
}

}  // namespace vantro
