#include "engine/win32/ctl3d.h"

#include "shared/win32/handles.h"

namespace vantro {
namespace {

using InstanceFunction = BOOL WINAPI(HINSTANCE);
using VersionFunction = WORD WINAPI();

OwnedLibrary library;
bool registered = false;

}  // namespace

Ctl3dResult RegisterCtl3d(HINSTANCE instance) {
    const UINT errorMode = SetErrorMode(SEM_NOOPENFILEERRORBOX | SEM_FAILCRITICALERRORS);
    library.reset(LoadLibrary("CTL3D32.DLL"));
    SetErrorMode(errorMode);
    if (!library) return Ctl3dResult::Missing;

    auto* registerFunction = FindExport<InstanceFunction>(library.get(), "Ctl3dRegister");
    registered = registerFunction && registerFunction(instance);
    if (!registered) library.reset();
    return registered ? Ctl3dResult::Registered : Ctl3dResult::Failed;
}

Ctl3dVersion Ctl3dVersionInUse() {
    auto* version = registered ? FindExport<VersionFunction>(library.get(), "Ctl3dGetVer") : nullptr;
    if (!version) return {};
    const WORD value = version();
    return {HIBYTE(value), LOBYTE(value)};
}

bool EnableCtl3dForDialogs(HINSTANCE instance) {
    auto* subclass = registered ? FindExport<InstanceFunction>(library.get(), "Ctl3dAutoSubclass") : nullptr;
    return subclass && subclass(instance);
}

void UnregisterCtl3d(HINSTANCE instance) {
    if (!registered) return;
    if (auto* unregister = FindExport<InstanceFunction>(library.get(), "Ctl3dUnregister"))
        unregister(instance);
    registered = false;
    library.reset();
}

}  // namespace vantro
