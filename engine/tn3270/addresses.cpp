/*
 * Converts between screen positions and the two address bytes of the 3270 data stream, and steps
 * positions round the screen. Encoding and decoding mirror each other: the top two bits of the
 * first byte tell the six-bit form from the binary one.
 */
#include <array>

#include "engine/screen/cursor.h"
#include "engine/tn3270/interpreter.h"

namespace vantro {
namespace {

constexpr std::array<Byte, 64> kAddressCodes = {
    0x40, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F,
    0x50, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F,
    0x60, 0x61, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F,
    0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E, 0x7F};

constexpr int kLargest12BitAddress = 4095;

}  // namespace

Byte AddressCode(unsigned sixBits) {
    return kAddressCodes[sixBits & 0x3F];
}

// Position 1919 is 29 * 64 + 63 and goes out as 0x5D 0x7F; 4096 no longer fits twelve bits and
// goes out as 0x10 0x00. The binary form reads back only up to 16383, where the first byte's top
// bits are still clear.
void Encode3270Address(Bytes& out, int position) {
    const auto value = static_cast<unsigned>(position);
    if (position > kLargest12BitAddress) {
        Append(out, {LowByte(value / 256), LowByte(value % 256)});
    } else {
        Append(out, {AddressCode(value >> 6), AddressCode(value)});
    }
}

std::optional<int> Read3270Address(ByteReader& record) {
    const std::optional<ByteView> bytes = record.readBytes(2);
    if (!bytes) return std::nullopt;
    const Byte first = (*bytes)[0];
    const Byte second = (*bytes)[1];
    // Both top bits clear: a binary address; otherwise six bits in each byte.
    if ((first & 0xC0) == 0) return (first & 0x3F) * 256 + second;
    return (first & 0x3F) * 64 + (second & 0x3F);
}

int StepPosition(const Session& session, int position, int step) {
    return WrapPosition(session, position + step);
}

}  // namespace vantro
