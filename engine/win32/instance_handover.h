// A start while another copy of the program runs: the request goes to that copy over DDE, and this one
// ends. Only a variant whose platform reports the other copy starts this way.
#pragma once

#include "engine/command_line.h"
#include "shared/win32/handles.h"

namespace vantro {

// On the running program's "System" topic: an unload pokes "Force Unload", start records are poked as
// "Inst Start Prof", anything else executes "[Inst Start Dlg]". False when no conversation opened.
bool HandOverToRunningProgram(HINSTANCE instance, const CommandLine& line, HGLOBAL startRecords);

}  // namespace vantro
