// Writing host data in tests, with nothing of the emulator's own conversions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shared/bytes.h"
#include "shared/translate_table.h"

namespace vantro::test {

// Pairs of hexadecimal digits, and EBCDIC text in apostrophes: Wire("F5 C3 11 40 40 'Hello'").
Bytes Wire(std::string_view notation);
// Like "F5 C3 11", which reads better in a failure than a vector does.
std::string Hex(ByteView bytes);

const TranslateTable& CodePage037();
Bytes Ebcdic(std::string_view text);
// Nulls and other controls become blanks.
std::string FromEbcdic(ByteView bytes);

// The data with each IAC doubled, and IAC EOR.
Bytes TelnetRecord(ByteView data);
// Takes the complete records off the front of the stream and undoes their framing.
std::vector<Bytes> TakeTelnetRecords(Bytes& stream);

}  // namespace vantro::test
