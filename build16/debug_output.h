// Lines for a debugger: the time of day, a blank and the text.
#pragma once

#include <string>

#include "shared/text.h"

namespace vantro {

// Never longer than a trace line.
std::string DebugLine(const char* format, ...) VANTRO_PRINTF_LIKE(1);
void DebugPrintf(const char* format, ...) VANTRO_PRINTF_LIKE(1);

}  // namespace vantro
