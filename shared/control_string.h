// Control strings as the user writes them in the settings: caret and backslash escapes for the
// bytes that cannot be typed, such as "^[[5i" or "\x1b[4i".
#pragma once

#include <string_view>

#include "shared/bytes.h"

namespace vantro {

// "^A" to "^Z" and "^[" are the codes 1-27 and "^^" a caret; a backslash takes a quote, an apostrophe
// or a backslash as itself, a b e f n r t v as the usual controls and "x" with one or two hexadecimal
// digits as their value. An escape of any other form makes the whole result empty.
Bytes DecodeControlString(std::string_view text);

}  // namespace vantro
