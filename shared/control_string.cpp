#include "shared/control_string.h"

#include <optional>

namespace vantro {
namespace {

std::optional<int> HexDigit(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return std::nullopt;
}

std::optional<Byte> BackslashEscape(char letter) {
    switch (letter) {
        case '"':
        case '\'':
        case '\\': return static_cast<Byte>(letter);
        case 'a': return 7;
        case 'b': return 8;
        case 'e': return 27;
        case 'f': return 12;
        case 'n': return 10;
        case 'r': return 13;
        case 't': return 9;
        case 'v': return 11;
        default: return std::nullopt;
    }
}

}  // namespace

Bytes DecodeControlString(std::string_view text) {
    Bytes bytes;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char character = text[at];
        if (character != '^' && character != '\\') {
            bytes.push_back(static_cast<Byte>(character));
            continue;
        }
        if (++at >= text.size()) return {};
        const char next = text[at];
        if (character == '^') {
            if (next == '^') {
                bytes.push_back('^');
            } else if ((next >= 'A' && next <= 'Z') || next == '[') {
                bytes.push_back(static_cast<Byte>(next - 'A' + 1));
            } else {
                return {};
            }
            continue;
        }
        if (next != 'x') {
            const std::optional<Byte> escaped = BackslashEscape(next);
            if (!escaped) return {};
            bytes.push_back(*escaped);
            continue;
        }
        const std::optional<int> high = at + 1 < text.size() ? HexDigit(text[at + 1]) : std::nullopt;
        if (!high) return {};
        ++at;
        const std::optional<int> low = at + 1 < text.size() ? HexDigit(text[at + 1]) : std::nullopt;
        if (low) ++at;
        bytes.push_back(static_cast<Byte>(low ? *high * 16 + *low : *high));
    }
    return bytes;
}

}  // namespace vantro
