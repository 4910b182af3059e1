// The slots that sessions live in. A session's number is its slot.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/session.h"

namespace vantro {

// Null when the slot is empty or no slot at all.
Session* SessionAt(int slot);

// In slot order. It is a copy, so sessions may close while it is walked.
std::vector<Session*> AllSessions();

int ConnectedSessionCount();
bool AnotherSessionExists(const Session& session);

// A session that is not taken (the hidden first window's), else a new one in the first free slot.
// Null when all slots are in use, or, after a message, when there is no memory.
Session* NewSessionControlBlock();

// Only the first "Maximum Sessions" slots are taken, however many the settings file asks for.
int MaximumSessions();

// Empties the session's slot. The session itself lasts until FreeClosedSessions.
void FreeSessionControlBlock(Session& session);

// Frees the sessions that have closed, unless a ClosedSessionsKept is alive. The outermost message loop
// calls it between two messages.
void FreeClosedSessions();

// Every routine that dispatches messages or waits while a caller holds a Session& keeps one of these, so
// that a session that closes meanwhile stays readable until the stack has unwound.
class ClosedSessionsKept {
public:
    ClosedSessionsKept();
    ~ClosedSessionsKept();
    ClosedSessionsKept(const ClosedSessionsKept&) = delete;
    ClosedSessionsKept& operator=(const ClosedSessionsKept&) = delete;
};

// A lasting reference that can tell that its session is gone, also when another has taken the slot.
class SessionRef {
public:
    SessionRef() = default;
    explicit SessionRef(const Session& session);

    Session* get() const;
    bool operator==(const SessionRef&) const = default;

private:
    int slot_ = -1;
    std::uint64_t generation_ = 0;
};

}  // namespace vantro
