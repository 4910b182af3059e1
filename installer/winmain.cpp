// The installer's entry point.
#include <windows.h>

#include "installer/installer_window.h"

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name): the platform names them its way.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
    return vantro::installer::InstallerMain(instance, previous, commandLine, show);
}
