// The 3-D controls library, for the dialogs of older systems. It is loaded by name, and a system without
// it simply has flat dialogs.
#pragma once

#include <windows.h>

namespace vantro {

struct Ctl3dVersion {
    int major = 0;
    int minor = 0;
};

enum class Ctl3dResult { Registered, Missing, Failed };

Ctl3dResult RegisterCtl3d(HINSTANCE instance);
Ctl3dVersion Ctl3dVersionInUse();
// For all dialogs of the program from now on. False when the library refused.
bool EnableCtl3dForDialogs(HINSTANCE instance);
// Nothing when it was never registered.
void UnregisterCtl3d(HINSTANCE instance);

}  // namespace vantro
