// The practice host's picture: a chart drawn with every kind of graphics order, under a screen that shows
// a logo made of programmed symbols. Each function gives the body of one Write Structured Field record.
#pragma once

#include <optional>

#include "shared/bytes.h"

namespace vantro::test {

// The local character-set identifier under which the logo's symbols are loaded.
inline constexpr Byte kLogoCharacterSet = 0x42;
// The codes of the logo's four symbols, left to right.
inline constexpr Byte kLogoCodes[] = {0x41, 0x42, 0x43, 0x44};

// Loads the logo's symbols into programmed-symbol store 2.
Bytes LogoSymbolsRecord();
// Asks for the graphics reply, draws the picture and turns on the graphics cursor.
Bytes PictureRecord();

struct GinPosition {
    int x = 0, y = 0;
};
// Where the graphics cursor was, when an inbound record starts with a graphics input reply.
std::optional<GinPosition> ReadGinReply(ByteView record);
// What of the record follows the graphics reply: the attention identifier and the fields.
ByteView AfterGinReply(ByteView record);

}  // namespace vantro::test
