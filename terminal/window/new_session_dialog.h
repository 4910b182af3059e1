// The dialog in which a user picks a profile, a host and a model and starts a session.
#pragma once

#include <optional>

#include "engine/session.h"

namespace vantro {

// Over the session's window. A preselected type shows its profiles first and wins over the one that the
// chosen profile was stored with.
void RunNewSessionDialog(Session& over, std::optional<SessionType> preselected);

}  // namespace vantro
