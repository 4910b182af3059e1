// The hook that the Basic host sets (SetMacroCallHook in automation.h), as the wrappers call it.
#pragma once

#include <windows.h>

namespace vantro {

// S_OK when no hook is set.
HRESULT CallMacroHook();

}  // namespace vantro
