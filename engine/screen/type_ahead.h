// The keys of a session that wait for the host to unlock the keyboard, or for a client that intercepts
// keystrokes. The ring lives in the shared block, where that client reads it.
#pragma once

#include "engine/session.h"

namespace vantro {

// Empties the ring and ends waiting and draining.
void TypeAheadClear(Session& session);

// Queues a key. False when the ring is full: the key is lost after a beep. With an intercepting client,
// a key of a kind that the client does not take goes its normal way instead (run at once, or queued
// while the session waits for the host) and the client hears nothing of it.
bool TypeAheadPut(Session& session, FunctionCode code);

// The oldest key, taken off the ring; FunctionCode::None when it is empty.
FunctionCode TypeAheadGet(Session& session);

int TypeAheadCount(const Session& session);

// Runs every queued key, also those queued while it runs.
void TypeAheadDrain(Session& session);

// With "Type Ahead" on, waits for the host to unlock the keyboard, queueing the keys typed meanwhile,
// and then has them run. Returns at once otherwise.
void WaitForUnlock(Session& session);

}  // namespace vantro
