/*
 * Appends to byte buffers and reads them from the front, with words held high byte first; a reader
 * keeps a view of the bytes still unread.
 */
#include "shared/bytes.h"

#include <algorithm>

namespace vantro {

void Append(Bytes& to, ByteView bytes) {
    to.insert(to.end(), bytes.begin(), bytes.end());
}

void Append(Bytes& to, std::initializer_list<Byte> bytes) {
    to.insert(to.end(), bytes);
}

void AppendWord(Bytes& to, unsigned word) {
    Append(to, {HighByte(word), LowByte(word)});
}

// Overwrites in place, so both offset and offset + 1 must already lie inside the buffer.
void StoreWord(Bytes& in, std::size_t offset, unsigned word) {
    in[offset] = HighByte(word);
    in[offset + 1] = LowByte(word);
}

std::optional<std::uint16_t> ByteReader::readWord() {
    const std::optional<ByteView> bytes = readBytes(2);
    if (!bytes) return std::nullopt;
    // The bytes 0x12 and 0x34 give 0x1200 | 0x34, or 0x1234.
    return static_cast<std::uint16_t>(bytes->front() << 8 | bytes->back());
}

// All or nothing: a request that is too long consumes no bytes.
std::optional<ByteView> ByteReader::readBytes(std::size_t count) {
    if (count > rest_.size()) return std::nullopt;
    return readAtMost(count);
}

ByteView ByteReader::readAtMost(std::size_t count) {
    const ByteView taken = rest_.first(std::min(count, rest_.size()));
    rest_ = rest_.subspan(taken.size());
    return taken;
}

bool ByteReader::startsWith(ByteView prefix) const {
    return prefix.size() <= rest_.size() && std::equal(prefix.begin(), prefix.end(), rest_.begin());
}

}  // namespace vantro
