// The EBCDIC codes that the 3270 and 5250 engines give a meaning of their own in the character plane.
#pragma once

#include "shared/bytes.h"

namespace vantro::ebcdic {

inline constexpr Byte kNull = 0x00;
inline constexpr Byte kDup = 0x1C;
inline constexpr Byte kFieldMark = 0x1E;
inline constexpr Byte kSubstitute = 0x3F;
inline constexpr Byte kBlank = 0x40;
inline constexpr Byte kPlus = 0x4E;
inline constexpr Byte kAmpersand = 0x50;
inline constexpr Byte kMinus = 0x60;
inline constexpr Byte kGreaterThan = 0x6E;
inline constexpr Byte kQuestionMark = 0x6F;

}  // namespace vantro::ebcdic
