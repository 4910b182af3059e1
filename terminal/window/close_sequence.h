// What closing a session window does: the connection always ends, the window may stay.
#pragma once

#include "engine/session.h"
#include "terminal/window/close_outcome.h"

namespace vantro {

// The handler of the close message; the reason comes with it.
void RunCloseSequence(Session& session, CloseReason reason);

}  // namespace vantro
