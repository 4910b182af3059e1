// Byte sequences, the one reader that host data passes through, and the writers of replies.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vantro {

using Byte = std::uint8_t;
using Bytes = std::vector<Byte>;
using ByteView = std::span<const Byte>;

inline ByteView AsBytes(std::string_view text) {
    return {reinterpret_cast<const Byte*>(text.data()), text.size()};
}

inline std::string_view AsText(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

constexpr Byte HighByte(unsigned word) {
    return static_cast<Byte>(word >> 8);
}

constexpr Byte LowByte(unsigned word) {
    return static_cast<Byte>(word);
}

void Append(Bytes& to, ByteView bytes);
void Append(Bytes& to, std::initializer_list<Byte> bytes);

// Words are 16 bits wide and big-endian, as on the wire.
void AppendWord(Bytes& to, unsigned word);
void StoreWord(Bytes& in, std::size_t offset, unsigned word);

// Walks a record from front to back. A read that does not fit gives nothing and consumes nothing.
class ByteReader {
public:
    explicit ByteReader(ByteView bytes) : rest_(bytes) {}

    bool atEnd() const { return rest_.empty(); }
    std::size_t remaining() const { return rest_.size(); }
    ByteView rest() const { return rest_; }

    std::optional<Byte> peek(std::size_t ahead = 0) const {
        if (ahead >= rest_.size()) return std::nullopt;
        return rest_[ahead];
    }

    std::optional<Byte> readByte() {
        const std::optional<Byte> byte = peek();
        if (byte) rest_ = rest_.subspan(1);
        return byte;
    }

    std::optional<std::uint16_t> readWord();
    std::optional<ByteView> readBytes(std::size_t count);
    ByteView readAtMost(std::size_t count);
    ByteView readRest() { return readAtMost(rest_.size()); }

    bool skip(std::size_t count) { return readBytes(count).has_value(); }
    bool startsWith(ByteView prefix) const;
    // Consumes the prefix when it comes next.
    bool skipPrefix(ByteView prefix) { return startsWith(prefix) && skip(prefix.size()); }

private:
    ByteView rest_;
};

}  // namespace vantro
