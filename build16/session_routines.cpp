/*
 * Answers small questions about a session's VT page and caret, passes requests on to its toolbar,
 * and strips a key map of entries that the built-in map already gives. The session routines read
 * the session's state at each call and keep nothing between calls.
 */
#include "build16/session_routines.h"

#include <vector>

#include "engine/vt/vt_state.h"
#include "shared/win32/handles.h"
#include "terminal/ui/messages.h"

namespace vantro {

bool IsVtRowOnVisiblePage(Session& session, int row) {
    const VtState& state = VtStateOf(session);
    const int rows = session.rows();
    if (state.linesPerPage <= rows) return true;
    // The page is a half-open range: with viewTop 24 and 24 rows, rows 24 to 47 are visible and 48
    // is not.
    return row >= state.viewTop && row < state.viewTop + rows;
}

POINT VtCaretPosition(const Session& session) {
    const SessionControlBlock& block = session.block();
    return {block.vt.cursorColumn * block.windowInfo.current.live.cellWidth,
            block.vt.cursorRow * block.windowInfo.current.live.cellHeight};
}

LRESULT ForwardToToolbar(const Session& session, WPARAM wParam, LPARAM lParam) {
    HWND toolbar = FromHandle32<HWND>(session.block().toolbar.window);
    if (!toolbar || !IsWindow(toolbar) || !IsWindowVisible(toolbar)) return 0;
    return SendMessage(toolbar, UM_PAGEERROR, wParam, lParam);
}

void RemoveBuiltInBindings(KeyMap& map, TerminalClass terminal) {
    const BuiltInKeyMap builtIn = map.alaDefault ? BuiltInKeyMap::MapAla : ClassKeyMap(terminal);
    for (int state = 0; state < kShiftStateCount; ++state) {
        const auto shift = static_cast<ShiftState>(state);
        KeyMapList& list = map.list(shift);
        std::vector<KeyCode> same;
        for (const KeyBinding& binding : list.bindings()) {
            if (LookupDefaultKey(builtIn, binding.key, shift) == binding.code) same.push_back(binding.key);
        }
        // Matches are collected first and removed here, because removing inside the loop above
        // would change the list while it is being walked.
        for (const KeyCode key : same) list.remove(key);
    }
}

}  // namespace vantro
