#include <windows.h>

#include "engine/win32/program.h"

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name): the platform names them its way.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand) {
    return vantro::RunProgram(instance, commandLine ? commandLine : "", showCommand);
}
