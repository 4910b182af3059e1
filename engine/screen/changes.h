// Noting what has changed in a session, for the painter and for other programs.
#pragma once

#include "engine/session.h"

namespace vantro {

// -1 clears every mark; in block mode the screen size marks every position.
void MarkChanged(Session& session, int position);
void MarkAllChanged(Session& session);
void ClearChangeMarks(Session& session);

// Sets the lock and shows it on the status line.
void SetKeyboardLock(Session& session, KeyboardLock lock);

// An operator error: the alarm, and the keyboard locked with the code unless "Auto Keyboard Unlock".
void KeyboardError(Session& session, KeyboardLock lock);

// Collects change notifications while it lives, and lets the outermost hold deliver them as one.
class NotificationHold {
public:
    explicit NotificationHold(Session& session);
    ~NotificationHold();
    NotificationHold(const NotificationHold&) = delete;
    NotificationHold& operator=(const NotificationHold&) = delete;

private:
    Session& session_;
    bool wasHeld_;
};

}  // namespace vantro
