// What the whole program reads once at start-up: the program-wide settings, brought up to this version.
#pragma once

namespace vantro {

// After the language library is loaded.
void InitProgramGlobals();
// Last of all: traces the end with tracing on, and closes the trace file.
void FreeProgramGlobals();

}  // namespace vantro
