// The program's side of the macro engine: the one engine instance, running macro files, and the macro
// menu.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "engine/session.h"

namespace vantro {

class MacroEngine;

// The attached engine, attaching it first when needed; null, after telling the user, when automation is
// off or the system has no Basic.
MacroEngine* MacroAttach(Session& session);
// Runs a macro file; false when it did not run to its end.
bool MacroRunFile(Session& session, std::string_view fileName);
// True when the command is one of the macro menu's.
bool OnMacroCommand(Session& session, int command);
// Greys and enables the macro menu's stop and continue as the engine stands.
void UpdateMacroMenu(Session& session, HMENU menu);
// Called by shut-down: a running macro ends and the editor closes.
void ShutdownMacroEngine();

}  // namespace vantro
