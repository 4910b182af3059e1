// The notation in which recorded macros write the characters typed on a VT session, so that a macro's
// Keys text can hold control characters: "^A" to "^Z" for codes 1 to 26, "\e" for escape, and "^^" and
// "\\" for the two escape characters themselves.
#pragma once

#include <string>
#include <string_view>

#include "shared/bytes.h"

namespace vantro {

class Session;

// Appends one typed character in the notation.
void AppendVtKeyNotation(std::string& text, Byte character);

// The characters that a Keys text stands for. "^" before a letter of either case is its control
// character; "^" or "\" before anything else, or at the end, stands for itself.
Bytes DecodeVtKeyNotation(std::string_view text);

// Types what the text stands for on a VT session, one character after the other, as the keyboard would:
// the Keys of a macro.
void TypeVtKeyNotation(Session& session, std::string_view text);

}  // namespace vantro
