// The parallel ports as files: "LPT1." to "LPT3.".
#pragma once

#include <windows.h>

#include <string>

#include "shared/win32/handles.h"

namespace vantro {

std::string PortPath(int port);
// Opened for writing; what the port or the file linked to it holds already is kept.
OwnedHandle OpenPortFile(int port);

}  // namespace vantro
