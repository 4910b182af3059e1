// The dialog that edits the switches of the EHLLAPI library, which that library reads from the settings
// file, and the DDE server's switch and service name, which take effect at the next start.
#pragma once

#include <windows.h>

namespace vantro {

void ShowApiSettingsDialog(HWND owner);

}  // namespace vantro
