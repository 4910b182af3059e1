// Keeps closed sessions alive while a routine that may use them is on the stack.
#pragma once

namespace vantro {

// Held by every routine that Windows calls and that may use a session: the session window procedure, and
// whatever else an outside caller enters through. A session that closes meanwhile is freed only once the
// last of them returns.
class SessionUseScope {
public:
    SessionUseScope();
    ~SessionUseScope();
    SessionUseScope(const SessionUseScope&) = delete;
    SessionUseScope& operator=(const SessionUseScope&) = delete;
};

}  // namespace vantro
