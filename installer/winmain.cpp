// The installer's entry point.
#include <windows.h>

#include "installer/installer_window.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
    return vantro::installer::InstallerMain(instance, previous, commandLine, show);
}
