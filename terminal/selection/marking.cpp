// Marking with the mouse and the keys, drawn by exclusive-or so that taking it away needs no repaint,
// dragging marked text to another place of a block-mode screen, and the mouse actions.
#include <windowsx.h>

#include <algorithm>

#include "config/options/screen_pick.h"
#include "engine/frontend.h"
#include "engine/host/paste.h"
#include "engine/screen/cursor.h"
#include "engine/screen/fields.h"
#include "engine/screen/selection.h"
#include "engine/win32/app_resources.h"
#include "terminal/paint/session_dc.h"
#include "terminal/selection/selection.h"
#include "terminal/ui/session_windows.h"

namespace vantro {
namespace {

constexpr int kLeftButton = 0;
constexpr int kRightButton = 1;
constexpr int kDoubleClick = 8;

// The grid's top left in client pixels.
POINT GridOrigin(const Session& session) {
    const WindowMetrics& live = session.block().windowInfo.current.live;
    return {live.originX, live.originY + session.block().toolbar.height};
}

RECT CellsToClient(const Session& session, const CellRect& cells) {
    const POINT origin = GridOrigin(session);
    const int width = CellWidth(session), height = CellHeight(session);
    return {origin.x + cells.left * width, origin.y + cells.top * height, origin.x + cells.right * width,
            origin.y + cells.bottom * height};
}

// Drawing twice takes it away again.
void DrawNotOutline(HDC dc, const RECT& rect) {
    const int previous = SetROP2(dc, R2_NOT);
    const SelectedObject brush(dc, GetStockObject(NULL_BRUSH));
    const SelectedObject pen(dc, GetStockObject(BLACK_PEN));
    Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
    SetROP2(dc, previous);
}

void DrawCells(Session& session, HDC dc, const CellRect& cells) {
    if (cells.empty()) return;
    const RECT rect = CellsToClient(session, cells);
    if (session.profile.reverseVideoSelect) {
        PatBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, DSTINVERT);
    } else {
        DrawNotOutline(dc, rect);
    }
}

// Erases the old marking and draws the new one. Inverting both inverts exactly their difference.
void DrawChange(Session& session, const MarkingChange& change) {
    if (!change.changed || !WindowOf(session)) return;
    const HeldSessionDc held(session);
    if (!held.held()) return;
    DrawCells(session, held.get(), change.before);
    DrawCells(session, held.get(), change.after);
}

void DrawDragCell(Session& session, PixelPoint corner) {
    if (!WindowOf(session)) return;
    const HeldSessionDc held(session);
    if (!held.held()) return;
    const int column = corner.x / CellWidth(session), row = corner.y / CellHeight(session);
    DrawNotOutline(held.get(), CellsToClient(session, {column, row, column + 1, row + 1}));
}

HCURSOR CurrentCursor(Session& session) {
    const AppResources& resources = LoadedResources();
    if (MarkingOf(session).dragging) {
        return MarkingOf(session).dropRefused ? resources.noMoveCursor : resources.moveCursor;
    }
    return resources.arrowCursor ? resources.arrowCursor : LoadCursor(nullptr, IDC_ARROW);
}

void RunMouseAction(Session& session, int slot) {
    const FunctionCode code = session.profile.mouseActions[static_cast<std::size_t>(slot)];
    if (code != FunctionCode::None) RunKeyFunction(session, code, AfterAid::WaitForUnlock);
}

// 2 for Shift plus 4 for Ctrl: with the button added, the slot of the mouse action.
int ModifierIndex(WPARAM keys) {
    return ((keys & MK_SHIFT) ? 2 : 0) + ((keys & MK_CONTROL) ? 4 : 0);
}

PixelPoint CellCornerAt(const Session& session, PixelPoint point) {
    return {ColumnAt(session, point.x) * CellWidth(session), RowAt(session, point.y) * CellHeight(session)};
}

void MoveDragCell(Session& session, PixelPoint point) {
    Marking& marking = MarkingOf(session);
    if (marking.dragCell) DrawDragCell(session, *marking.dragCell);
    marking.dragCell = CellCornerAt(session, point);
    DrawDragCell(session, *marking.dragCell);
    const int position = RowAt(session, point.y) * session.columns() + ColumnAt(session, point.x);
    marking.dropRefused = !IsInMarking(session, point) &&
                          (IsAttributePosition(session, position) || !FindInputFieldAt(session, position));
}

void OnMouseMove(Session& session, PixelPoint point) {
    Marking& marking = MarkingOf(session);
    if (marking.marking) DrawChange(session, ExtendMarkingToPoint(session, point));
    if (marking.dragging) MoveDragCell(session, point);
    SetCursor(CurrentCursor(session));
}

void OnLeftButtonDown(Session& session, WPARAM keys, PixelPoint point) {
    Marking& marking = MarkingOf(session);
    marking.cursorBeforeClick = session.screen().cursor;
    HWND window = WindowOf(session);
    if (IsMarked(session) && IsInMarking(session, point) && !session.isVt()) {
        marking.dragging = true;
        marking.dropRefused = false;
        marking.dragCell.reset();
        SetCapture(window);
        MoveDragCell(session, point);
        SetCursor(CurrentCursor(session));
        return;
    }
    if (keys & (MK_SHIFT | MK_CONTROL)) {
        RunMouseAction(session, ModifierIndex(keys) + kLeftButton);
        return;
    }
    DrawChange(session, BeginMarking(session, point));
    SetCapture(window);
}

// A drop outside the marking moves the marked cells there, or copies them with Ctrl. A move whose cells
// would not all find input positions is refused, so the cells are never taken from their place and lost.
void DropMarkedCells(Session& session, WPARAM keys, PixelPoint point) {
    const CellRect cells = MarkingOf(session).cells;
    const Bytes block = BuildPrivateBlock(session, cells);
    ClearSelection(session, false);
    const int target = RowAt(session, point.y) * session.columns() + ColumnAt(session, point.x);
    const std::optional<PrivateBlock> read = ReadPrivateBlock(block);
    if (!read || target <= 0 || target >= session.screenSize()) return;
    if (!FitsAsBlock(session, *read, target)) {
        PlayBeep(MessageIcon::Warning);
        return;
    }
    {
        const HeldSessionDc held(session);
        if (!(keys & MK_CONTROL)) ClearSelectionCells(session, cells, session.profile.cutMode);
        PastePrivateBlock(session, *read, {.position = target, .insert = session.screen().insertMode != 0},
                          0);
        if (session.updatesAllowed()) RepaintScreen(session);
        NotifySessionChange(session, ChangeBits::Ps);
    }
}

void EndDrag(Session& session, WPARAM keys, PixelPoint point) {
    Marking& marking = MarkingOf(session);
    if (marking.dragCell) DrawDragCell(session, *marking.dragCell);
    marking.dragCell.reset();
    marking.dragging = false;
    ReleaseCapture();
    SetCursor(CurrentCursor(session));
    const bool plainOrCtrl = !(keys & MK_SHIFT);
    if (IsMarked(session) && session.inBlockMode() && !IsInMarking(session, point) && plainOrCtrl &&
        !marking.dropRefused) {
        DropMarkedCells(session, keys, point);
    } else {
        ClearSelection(session, false);
    }
}

void OnLeftButtonUp(Session& session, WPARAM keys, PixelPoint point) {
    Marking& marking = MarkingOf(session);
    if (marking.dragging) EndDrag(session, keys, point);
    // A marking that the host's write took away still holds the mouse.
    if (GetCapture() == WindowOf(session)) ReleaseCapture();
    if (!marking.marking) return;
    marking.marking = false;
    if (point == marking.anchor && marking.corner == marking.anchor) {
        ClearSelection(session, false);
        if (IsBlockModeSession(session)) {
            const HeldSessionDc held(session);
            MoveCursorToPoint(session, point.x, point.y, Caret::Place);
        }
        return;
    }
    DrawChange(session, ExtendMarkingToPoint(session, point));
    if (session.profile.mouseAutoCopy) CopySelection(session, MenuCommandId::Copy);
}

// The first click of a double-click moved the cursor; it goes back before the action runs.
void ReturnCursorBeforeClick(Session& session) {
    Marking& marking = MarkingOf(session);
    if (!IsBlockModeSession(session) || marking.cursorBeforeClick < 0) return;
    int position = marking.cursorBeforeClick;
    const HeldSessionDc held(session);
    MoveCursor(session, CursorMove::Place, 0, position, Caret::Place);
}

void OnDoubleClick(Session& session, WPARAM keys, int button) {
    Marking& marking = MarkingOf(session);
    if (button == kLeftButton && marking.dragging) {
        marking.dragging = false;
        marking.dragCell.reset();
        SetCursor(CurrentCursor(session));
    }
    ReturnCursorBeforeClick(session);
    RunMouseAction(session, kDoubleClick + ModifierIndex(keys) + button);
}

PixelPoint MousePoint(const Session& session) {
    return {session.block().mouse.lastX, session.block().mouse.lastY};
}

}  // namespace

void ClearSelection(Session& session, bool repaint) {
    Marking& marking = MarkingOf(session);
    marking.marking = false;
    if (!IsMarked(session)) return;
    const MarkingChange change = ForgetMarking(session);
    if (repaint) {
        if (HWND window = WindowOf(session)) {
            InvalidateRect(window, nullptr, TRUE);
            UpdateWindow(window);
        }
        return;
    }
    DrawChange(session, change);
}

void RedrawMarking(Session& session) {
    if (!IsMarked(session)) return;
    DrawChange(session, {{}, MarkingOf(session).cells, true});
}

void OnSessionMouse(Session& session, UINT message, WPARAM keys, POINT client) {
    if (session.block().api.psReserved || session.block().graphics.ginEnabled) return;
    const POINT origin = GridOrigin(session);
    const PixelPoint point = ClampToGrid(session, {client.x - origin.x, client.y - origin.y});
    session.block().mouse.lastX = point.x;
    session.block().mouse.lastY = point.y;
    switch (message) {
        case WM_MOUSEMOVE: OnMouseMove(session, point); break;
        case WM_LBUTTONDOWN:
            if (OfferScreenPick(session,
                                RowAt(session, point.y) * session.columns() + ColumnAt(session, point.x)))
                break;
            OnLeftButtonDown(session, keys, point);
            break;
        case WM_LBUTTONUP: OnLeftButtonUp(session, keys, point); break;
        case WM_LBUTTONDBLCLK: OnDoubleClick(session, keys, kLeftButton); break;
        case WM_RBUTTONDOWN: RunMouseAction(session, ModifierIndex(keys) + kRightButton); break;
        case WM_RBUTTONDBLCLK: OnDoubleClick(session, keys, kRightButton); break;
        default: break;
    }
}

void RedrawMarkingOverCells(Session& session, HDC dc, int position, int count) {
    if (!IsMarked(session) || count <= 0 || !dc) return;
    const int columns = std::max(session.columns(), 1);
    const CellRect& marked = MarkingOf(session).cells;
    const CellRect piece{position % columns, position / columns, position % columns + count,
                         position / columns + 1};
    if (piece.right <= marked.left || piece.left >= marked.right || piece.bottom <= marked.top ||
        piece.top >= marked.bottom) {
        return;
    }
    const RECT clip = CellsToClient(session, piece);
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
    DrawCells(session, dc, marked);
    RestoreDC(dc, saved);
}

void MarkWholeScreen(Session& session) {
    DrawChange(session, SelectAll(session));
}

void ShowTrackMenu(Session& session) {
    const AppResources& resources = LoadedResources();
    const HMENU menu = session.isVt() ? resources.vtTrackMenu.get() : resources.trackMenu.get();
    const HMENU popup = menu ? GetSubMenu(menu, 0) : nullptr;
    const HWND window = WindowOf(session);
    if (!popup || !window) return;
    const POINT origin = GridOrigin(session);
    POINT at{origin.x + session.block().mouse.lastX, origin.y + session.block().mouse.lastY};
    ClientToScreen(window, &at);
    TrackPopupMenu(popup, TPM_LEFTBUTTON, at.x, at.y, 0, window, nullptr);
}

std::optional<KeyResult> RunSelectionFunction(Session& session, FunctionCode code) {
    using enum FunctionCode;
    MarkingChange change;
    switch (code) {
        case SelectLine:
        case SelectWord: change = SelectWordOrLine(session, MousePoint(session), code); break;
        case SelectExtend: change = vantro::SelectExtend(session, MousePoint(session)); break;
        case SelectExtendDown:
        case SelectExtendLeft:
        case SelectExtendRight:
        case SelectExtendUp: change = ExtendMarkingByKey(session, code); break;
        case SelectWordLeft:
        case SelectWordRight: change = ExtendMarkingByWord(session, code); break;
        default: return std::nullopt;
    }
    DrawChange(session, change);
    return KeyResult::Done;
}

}  // namespace vantro
