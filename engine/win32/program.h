// The emulator program from its start to its end, around its message loop.
#pragma once

#include <windows.h>

#include <string_view>

namespace vantro {

// The whole program; the result is the program's exit code.
int RunProgram(HINSTANCE instance, std::string_view commandLine, int showCommand);

// Ends everything that start-up began, in the reverse order, and frees the language library last.
void ShutdownProgram();

HINSTANCE ProgramInstance();
// How the program was asked to show its first window.
int StartShowCommand();

// Tries the largest size and then every smaller one; the size that was set, or 0 when none was.
int SetMessageQueueSize(int largest);

}  // namespace vantro
