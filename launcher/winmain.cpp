// The entry point of both launchers; the build names the variant.
#include <windows.h>

#include "launcher/launcher.h"

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name): the platform names them its way.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int showCommand) {
    return vantro::LauncherMain(vantro::VANTRO_LAUNCHER_VARIANT, commandLine, showCommand);
}
