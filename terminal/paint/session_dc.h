// Nested use of a session window's device context: painting code acquires it, and the outermost
// acquisition hides the caret and the crosshair until the last release.
#pragma once

#include <windows.h>

#include "engine/session.h"
#include "shared/win32/handles.h"

namespace vantro {

// With no context given, the window's own. False (with a message) when the session already holds a
// context that was not acquired here.
bool AcquireSessionDC(Session* session, HDC given = nullptr);
// False, with "Severe error freeing DC", when the context is not the last one acquired.
bool ReleaseSessionDC(Session* session, HDC given = nullptr);

// The session's current context; null when none is held.
HDC SessionDc(const Session& session);

class HeldSessionDc : Unmovable {
public:
    explicit HeldSessionDc(Session& session, HDC given = nullptr)
        : session_(session), given_(given), held_(AcquireSessionDC(&session, given)) {}
    ~HeldSessionDc() {
        if (held_) ReleaseSessionDC(&session_, given_);
    }
    bool held() const { return held_; }
    HDC get() const { return SessionDc(session_); }

private:
    Session& session_;
    HDC given_;
    bool held_;
};

}  // namespace vantro
