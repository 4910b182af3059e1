#include "terminal/paint/caret.h"

#include <algorithm>

#include "engine/frontend.h"
#include "engine/screen/fields.h"
#include "engine/vt/vt_state.h"
#include "shared/system_settings.h"
#include "terminal/paint/session_dc.h"
#include "terminal/paint/status_painter.h"
#include "terminal/ui/session_windows.h"

namespace vantro {
namespace {

struct CursorPlace {
    int row;
    int column;
};

CursorPlace CursorOf(const Session& session) {
    if (session.isVt() || !session.inBlockMode())
        return {session.block().vt.cursorRow, session.block().vt.cursorColumn};
    const int columns = std::max(1, session.columns());
    return {session.screen().cursor / columns, session.screen().cursor % columns};
}

// A VT cell in the left half of a double-width or double-height line is shown twice as wide.
int CaretColumnWidths(Session& session, int row, int column) {
    if (!session.isVt() || column >= session.columns() / 2) return column;
    const VtState& state = VtStateOf(session);
    const int line = std::clamp(state.pageFirstLine + row, 0, kMaxVtLines - 1);
    return state.lineAttributes[line] == VtLine::Single ? column : 2 * column;
}

}  // namespace

void SetSessionCaret(Session& session, int row, int column) {
    if (!session.isVt() && !session.inBlockMode()) {
        row = session.block().vt.cursorRow;
        column = session.block().vt.cursorColumn;
    }
    NotifySessionChange(session, ChangeBits::Cursor);
    // The status row marks a numeric or selector-pen field under the cursor.
    if (!session.isVt() && session.inBlockMode()) UpdateFieldIndicators(session, session.screen().cursor);
    HWND window = WindowOf(session);
    if (!window || !session.updatesAllowed()) return;
    {
        const HeldSessionDc dc(session);
        if (!dc.held()) return;
        if (session.profile.displayRowColumn) DrawCursorPosition(session, session.screen().cursor);
        if (!session.isVt() && Settings().displayFieldInfo) {
            DrawStatusIndicator(session, session.screen().inNumericField,
                                ToInt(StatusIndicator::NumericField));
            DrawStatusIndicator(session, session.screen().inSelectorPenField,
                                ToInt(StatusIndicator::SelectorPenField));
        }
    }
    if (window != MainWindow() || !session.block().paint.hasFocus) return;
    const WindowMetrics& live = session.block().windowInfo.current.live;
    int y = row * live.cellHeight + live.originY + session.block().toolbar.height;
    if (session.profile.cursorType == CursorType::Underline) y += live.cellHeight - 2;
    SetCaretPos(CaretColumnWidths(session, row, column) * live.cellWidth + live.originX, y);
}

void SetSessionCaret(Session& session) {
    const CursorPlace place = CursorOf(session);
    SetSessionCaret(session, place.row, place.column);
}

}  // namespace vantro
