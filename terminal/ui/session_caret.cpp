#include "engine/frontend.h"
#include "terminal/ui/session_windows.h"

namespace vantro {

void CreateSessionCaret(Session& session) {
    HWND window = WindowOf(session);
    if (!window) return;
    const WindowMetrics& cell = session.block().windowInfo.current.live;
    switch (session.profile.cursorType) {
        case CursorType::Underline: CreateCaret(window, nullptr, cell.cellWidth, 1); break;
        case CursorType::Block: CreateCaret(window, nullptr, cell.cellWidth, cell.cellHeight); break;
        case CursorType::Bar: CreateCaret(window, nullptr, 1, cell.cellHeight); break;
    }
    SetSessionCaret(session);
}

}  // namespace vantro
