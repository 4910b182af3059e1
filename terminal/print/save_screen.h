// The files that saved and captured screens go to.
#pragma once

#include <windows.h>

#include <string>

#include "shared/win32/handles.h"

namespace vantro {

// Opened for writing at its end when appending, else emptied; created when missing. Nothing when it
// cannot be opened.
OwnedHandle OpenSaveFile(const std::string& path, bool append);

}  // namespace vantro
