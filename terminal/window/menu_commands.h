// The commands of the session window's menus.
#pragma once

#include <windows.h>

#include "engine/session.h"

namespace vantro {

// Runs a menu command, unless a disabled feature refuses it. `extra` is what came with the command: for a
// new session, the session type to preselect.
void RunMenuCommand(Session& session, int command, LPARAM extra);

}  // namespace vantro
