// The marked rectangle of a session. Marking with the mouse and the keys comes with the clipboard
// commands; until then a session is never marked, and removing the mark only has to forget it.
#include "engine/frontend.h"
#include "engine/session.h"

namespace vantro {

void ClearSelection(Session& session, bool repaint) {
    Flag& marked = session.block().mouse.marked;
    if (!marked) return;
    marked = 0;
    if (repaint) InvalidateSession(session);
}

}  // namespace vantro
