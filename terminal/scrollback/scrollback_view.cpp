#include "terminal/scrollback/scrollback_view.h"

#include <windows.h>

#include <algorithm>

#include "engine/frontend.h"
#include "engine/screen/changes.h"
#include "engine/screen/selection.h"
#include "engine/vt/vt_scrollback.h"
#include "engine/vt/vt_state.h"
#include "terminal/paint/session_dc.h"
#include "terminal/ui/session_windows.h"

namespace vantro {
namespace {

using F = FunctionCode;

bool Shown(const Session& session) {
    return session.block().vt.scrollbackShown != 0;
}

int Rows(const Session& session) {
    return std::clamp(session.rows(), 1, kVtMaxDisplayedRows);
}

void RepaintAll(Session& session) {
    MarkAllChanged(session);
    RepaintScreen(session);
}

void RepaintRows(Session& session, int first, int count) {
    ScbPaint& paint = session.block().paint;
    for (int row = std::max(first, 0); row < std::min(first + count, Rows(session)); ++row) {
        if (row < static_cast<int>(paint.changedRows.size())) paint.changedRows[row] = true;
    }
    paint.repaintPending = true;
    RepaintScreen(session);
}

void UpdateScrollBar(Session& session) {
    HWND window = WindowOf(session);
    if (!window || !session.profile.scrollbackScrollBar) return;
    const VtScrollback& scrollback = VtScrollbackOf(session);
    SetScrollRange(window, SB_VERT, 0, scrollback.viewable(), FALSE);
    SetScrollPos(window, SB_VERT, scrollback.viewable() - scrollback.viewOffset, TRUE);
}

void ShowViewState(Session& session) {
    const bool shown = Shown(session);
    if (HWND window = WindowOf(session)) {
        if (HMENU menu = GetMenu(window))
            CheckMenuItem(menu, ToInt(F::ToggleScrollback),
                          MF_BYCOMMAND | (shown ? MF_CHECKED : MF_UNCHECKED));
    }
    SetToolbarButtonCheck(session, F::ToggleScrollback, shown);
    SetStatusIndicator(session, StatusIndicator::Scrollback);
}

// Moves the terminal area's pixels down (positive) or up by whole rows.
void ScrollTerminalArea(Session& session, int rows) {
    HWND window = WindowOf(session);
    if (!window || !session.updatesAllowed()) return;
    const WindowMetrics& live = session.block().windowInfo.current.live;
    const int top = live.originY + session.block().toolbar.height;
    const RECT area{live.originX, top, live.originX + session.columns() * live.cellWidth,
                    top + Rows(session) * live.cellHeight};
    ScrollWindowEx(window, 0, rows * live.cellHeight, &area, &area, nullptr, nullptr, 0);
}

// A double-height page row next to the uncovered rows is drawn from both halves, so it is drawn again.
int DoubleHeightExtra(Session& session, int row) {
    VtState& state = VtStateOf(session);
    const int pageRow = row - VtScrollbackOf(session).viewOffset;
    if (pageRow < 0 || pageRow >= state.linesPerPage) return 0;
    const VtLine line =
        state.lineAttributes[std::clamp(state.pageFirstLine + state.viewTop + pageRow, 0, kMaxVtLines - 1)];
    if (line == VtLine::DoubleHeightTop) return 2;
    return line == VtLine::DoubleHeightBottom ? 1 : 0;
}

void AfterScroll(Session& session) {
    SetSessionCaret(session);
    UpdateScrollBar(session);
}

}  // namespace

void SetScrollbackView(Session& session, bool on) {
    VtScrollback& scrollback = VtScrollbackOf(session);
    HWND window = WindowOf(session);
    if (on && !Shown(session)) {
        const int count = CountScrollbackLines(session);
        if (session.profile.scrollbackSize > 0 && count > 0) {
            session.block().vt.scrollbackShown = 1;
            scrollback.viewOffset = 0;
            if (window && session.profile.scrollbackScrollBar) {
                ShowScrollBar(window, SB_VERT, TRUE);
                UpdateScrollBar(session);
            }
        }
    } else if (!on && Shown(session)) {
        session.block().vt.scrollbackShown = 0;
        scrollback.viewOffset = 0;
        if (window) ShowScrollBar(window, SB_VERT, FALSE);
        RepaintAll(session);
    }
    ShowViewState(session);
}

void ScrollbackBack(Session& session, int lines, bool repaintAll) {
    if (!Shown(session)) return;
    VtScrollback& scrollback = VtScrollbackOf(session);
    const int n = std::min(lines, scrollback.viewable() - scrollback.viewOffset);
    if (n <= 0) return;
    scrollback.viewOffset += n;
    if (repaintAll || n >= Rows(session)) {
        RepaintAll(session);
    } else {
        ScrollTerminalArea(session, n);
        RepaintRows(session, 0, n + DoubleHeightExtra(session, n));
    }
    AfterScroll(session);
}

void ScrollbackForward(Session& session, int lines, bool repaintAll) {
    if (!Shown(session)) return;
    VtScrollback& scrollback = VtScrollbackOf(session);
    const int n = std::min(lines, scrollback.viewOffset);
    if (n <= 0) return;
    scrollback.viewOffset -= n;
    const int rows = Rows(session);
    if (repaintAll || n >= rows) {
        RepaintAll(session);
    } else {
        ScrollTerminalArea(session, -n);
        const int extra = DoubleHeightExtra(session, rows - n - 1) > 0 ? 1 : 0;
        RepaintRows(session, rows - n - extra, n + extra);
    }
    AfterScroll(session);
}

void ScrollbackScrollBar(Session& session, int code, int position) {
    const HeldSessionDc dc(session);
    const int rows = Rows(session);
    switch (code) {
        case SB_LINEUP: ScrollbackBack(session, 1, false); break;
        case SB_LINEDOWN: ScrollbackForward(session, 1, false); break;
        case SB_PAGEUP: ScrollbackBack(session, rows, false); break;
        case SB_PAGEDOWN: ScrollbackForward(session, rows, false); break;
        case SB_THUMBPOSITION: {
            const VtScrollback& scrollback = VtScrollbackOf(session);
            const int change = scrollback.viewable() - position - scrollback.viewOffset;
            if (change > 0) ScrollbackBack(session, change, false);
            if (change < 0) ScrollbackForward(session, -change, false);
            break;
        }
        default: break;
    }
}

bool ScrollbackViewKey(Session& session, int virtualKey) {
    struct ViewKey {
        int key;
        FunctionCode function;
    };
    static constexpr ViewKey kKeys[] = {{VK_PRIOR, F::ScrollPageUp}, {VK_NEXT, F::ScrollPageDown},
                                        {VK_END, F::ScrollBottom},   {VK_HOME, F::ScrollTop},
                                        {VK_UP, F::ScrollUp1},       {VK_DOWN, F::ScrollDown1}};
    const auto found = std::find_if(std::begin(kKeys), std::end(kKeys),
                                    [&](const ViewKey& each) { return each.key == virtualKey; });
    if (found == std::end(kKeys)) return false;
    const HeldSessionDc dc(session);
    RunScrollbackFunction(session, found->function);
    return true;
}

bool RunScrollbackFunction(Session& session, FunctionCode code) {
    const int screen = Rows(session);
    switch (code) {
        case F::ToggleScrollback: SetScrollbackView(session, !Shown(session)); break;
        case F::ScrollUp1: ScrollbackBack(session, 1, false); break;
        case F::ScrollDown1: ScrollbackForward(session, 1, false); break;
        case F::ScrollPageUp: ScrollbackBack(session, screen, false); break;
        case F::ScrollPageDown: ScrollbackForward(session, screen, false); break;
        case F::ScrollTop: ScrollbackBack(session, kScrollbackAll, false); break;
        case F::ScrollBottom: ScrollbackForward(session, kScrollbackAll, false); break;
        default: return false;
    }
    return true;
}

void RefreshScrollbackLines(Session& session, bool hide) {
    if (!Shown(session)) return;
    if (hide) {
        if (!IsMarked(session)) return;
        const CellRect marked = MarkingOf(session).cells;
        HideScrollbackRows(session, marked.top, marked.bottom - 1);
        ClearSelection(session, false);
    } else {
        ShowAllScrollbackLines(session);
    }
    CountScrollbackLines(session);
    UpdateScrollBar(session);
    RepaintAll(session);
}

}  // namespace vantro
