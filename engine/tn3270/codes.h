// The codes of the 3270 data stream that both directions use: the orders of a write and of an inbound
// record, and the attribute types of the attribute pairs.
#pragma once

#include "shared/bytes.h"

namespace vantro {

namespace order {
inline constexpr Byte kProgramTab = 0x05;
inline constexpr Byte kGraphicEscape = 0x08;
inline constexpr Byte kSetBufferAddress = 0x11;
inline constexpr Byte kEraseUnprotectedToAddress = 0x12;
inline constexpr Byte kInsertCursor = 0x13;
inline constexpr Byte kNewLine = 0x15;
inline constexpr Byte kStartField = 0x1D;
inline constexpr Byte kSetAttribute = 0x28;
inline constexpr Byte kStartFieldExtended = 0x29;
inline constexpr Byte kModifyField = 0x2C;
inline constexpr Byte kRepeatToAddress = 0x3C;
}  // namespace order

namespace attribute_type {
inline constexpr Byte kReset = 0x00;
inline constexpr Byte kHighlighting = 0x41;
inline constexpr Byte kColor = 0x42;
inline constexpr Byte kCharacterSet = 0x43;
inline constexpr Byte kTransparency = 0x46;
inline constexpr Byte kFieldAttribute = 0xC0;
inline constexpr Byte kFieldOutlining = 0xC2;
}  // namespace attribute_type

// The values of the highlighting, colour and transparency attribute types. Colours run from kFirstColor up.
namespace attribute_value {
inline constexpr Byte kDefault = 0x00;
inline constexpr Byte kBlink = 0xF1;
inline constexpr Byte kReverse = 0xF2;
inline constexpr Byte kUnderscore = 0xF4;
inline constexpr Byte kFirstColor = 0xF0;
inline constexpr Byte kTransparentOr = 0xF0;
inline constexpr Byte kTransparentXor = 0xF1;
inline constexpr Byte kOpaque = 0xFF;
}  // namespace attribute_value

}  // namespace vantro
