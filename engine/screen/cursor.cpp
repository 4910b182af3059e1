/*
 * Moves the cursor in a linear position space where row and column come from dividing by the
 * columns. Movements by key and by mouse point both end in MoveCursor, which stores the cursor
 * before it decides about caret and bell.
 */
#include "engine/screen/cursor.h"

#include <algorithm>

#include "engine/frontend.h"

namespace vantro {

int WrapPosition(const Session& session, int position) {
    const int size = session.screenSize();
    // The second remainder handles negative positions: on 1920 cells, -1 gives -1 + 1920 = 1919.
    return size > 0 ? (position % size + size) % size : 0;
}

void MoveCursor(Session& session, CursorMove move, int count, int& position, Caret caret) {
    const int columns = session.columns();
    switch (move) {
        case CursorMove::Left: position = WrapPosition(session, position - count); break;
        case CursorMove::Right: position = WrapPosition(session, position + count); break;
        case CursorMove::Up: position = WrapPosition(session, position - count * columns); break;
        case CursorMove::Down: position = WrapPosition(session, position + count * columns); break;
        // The position is taken as given, without wrapping.
        case CursorMove::Place: break;
    }
    ScbScreenState& screen = session.screen();
    screen.cursor = position;
    if (caret == Caret::Leave || !session.updatesAllowed()) {
        NotifySessionChange(session, ChangeBits::Cursor);
        return;
    }
    SetSessionCaret(session);
    // Sounds when the column crosses the margin: with 70, going from 69 to 70 rings, 70 to 71 does
    // not. MoveCursor reads previousCursor without setting it, so callers must store the old
    // cursor first.
    const int bell = session.profile.bellMargin;
    if (session.profile.entryAssist && session.inBlockMode() && bell != kNoMargin && columns > 0 &&
        screen.previousCursor % columns < bell && position % columns >= bell) {
        SoundAlarm(session);
    }
}

void MoveCursorToPoint(Session& session, int x, int y, Caret caret) {
    const WindowMetrics& cell = session.block().windowInfo.current.live;
    if (cell.cellWidth <= 0 || cell.cellHeight <= 0 || x < 0 || y < 0) return;
    const int row = y / cell.cellHeight;
    if (row >= session.rows()) return;
    // A point right of the grid stays on its row.
    const int column = std::min(x / cell.cellWidth, session.columns() - 1);
    ScbScreenState& screen = session.screen();
    screen.previousCursor = screen.cursor;
    int position = row * session.columns() + column;
    MoveCursor(session, CursorMove::Place, 0, position, caret);
}

}  // namespace vantro
