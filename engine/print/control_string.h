// The notation of the printer start and stop strings of a profile: "^" with a letter for a control
// code, and backslash escapes.
#pragma once

#include <string_view>

#include "shared/bytes.h"

namespace vantro {

// The bytes that the text stands for; empty for an invalid text, which sends nothing.
Bytes DecodeControlString(std::string_view text);

}  // namespace vantro
