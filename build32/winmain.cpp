#include <windows.h>

#include "engine/win32/program.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand) {
    return vantro::RunProgram(instance, commandLine ? commandLine : "", showCommand);
}
