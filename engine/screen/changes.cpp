/*
 * Keeps one changed mark per row and a pending-repaint flag in the session's paint block, and
 * passes lock changes, alarms and held notifications on to the front end.
 */
#include "engine/screen/changes.h"

#include "engine/frontend.h"

namespace vantro {

void MarkChanged(Session& session, int position) {
    if (position < 0) return ClearChangeMarks(session);
    if (session.inBlockMode() && position >= session.screenSize()) return MarkAllChanged(session);
    ScbPaint& paint = session.block().paint;
    // Positions count by the screen's columns in block mode and by the fixed plane row elsewhere;
    // a row beyond the marks sets just the pending flag.
    const std::size_t row = position / (session.inBlockMode() ? session.columns() : kVtRowLength);
    if (row < paint.changedRows.size()) paint.changedRows[row] = true;
    paint.repaintPending = true;
}

void MarkAllChanged(Session& session) {
    session.block().paint.changedRows.fill(true);
    session.block().paint.repaintPending = true;
}

void ClearChangeMarks(Session& session) {
    session.block().paint.changedRows.fill(false);
    session.block().paint.repaintPending = false;
}

void SetKeyboardLock(Session& session, KeyboardLock lock) {
    session.screen().keyboardLock = lock;
    SetStatusIndicator(session, StatusIndicator::KeyboardLock);
}

NotificationHold::NotificationHold(Session& session)
    : session_(session), wasHeld_(session.block().api.notificationsHeld) {
    session.block().api.notificationsHeld = true;
}

NotificationHold::~NotificationHold() {
    // An inner hold found the flag set and leaves it so; the outermost one clears it first, then
    // notifies with the pending bits.
    if (wasHeld_) return;
    session_.block().api.notificationsHeld = false;
    NotifySessionChange(session_, session_.block().api.pending);
}

void KeyboardError(Session& session, KeyboardLock lock) {
    if (session.profile.autoKeyboardUnlock) {
        // The lock stays as it was, but the status change is still announced.
        NotifySessionChange(session, ChangeBits::Oia);
    } else {
        SetKeyboardLock(session, lock);
    }
    SoundAlarm(session);
}

}  // namespace vantro
