// Bitmap files made by the tests, with fields that they can then break.
#pragma once

#include <string>

#include "shared/bytes.h"

namespace vantro::test {

void PutLittle(Bytes& bytes, std::size_t at, std::uint32_t value, int width);

// A file with an information header: a colour table of that many entries, rows of the bit count.
Bytes BitmapFile(int width, int height, int bitCount, int colors);

// The same with the 12-byte header of older files and 3-byte colours.
Bytes CoreBitmapFile(int width, int height, int bitCount);

// Writes the bytes to the path.
void WriteFile(const std::string& path, const Bytes& bytes);

}  // namespace vantro::test
