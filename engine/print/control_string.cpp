#include "engine/print/control_string.h"

#include <optional>

namespace vantro {
namespace {

constexpr Byte kEscape = 27;

std::optional<int> HexDigit(char character) {
    if (character >= '0' && character <= '9') return character - '0';
    if (character >= 'a' && character <= 'f') return character - 'a' + 10;
    if (character >= 'A' && character <= 'F') return character - 'A' + 10;
    return std::nullopt;
}

std::optional<Byte> SimpleEscape(char character) {
    switch (character) {
        case '"':
        case '\'':
        case '\\': return static_cast<Byte>(character);
        case 'a': return 7;
        case 'b': return 8;
        case 'e': return kEscape;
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
    Bytes out;
    std::size_t at = 0;
    while (at < text.size()) {
        const char character = text[at++];
        if (character == '^') {
            if (at >= text.size()) return {};
            const char next = text[at++];
            if (next == '^') {
                out.push_back('^');
            } else if ((next >= 'A' && next <= 'Z') || next == '[') {
                out.push_back(static_cast<Byte>(next - 'A' + 1));
            } else {
                return {};
            }
        } else if (character == '\\') {
            if (at >= text.size()) return {};
            const char next = text[at++];
            if (next == 'x') {
                const std::optional<int> high = at < text.size() ? HexDigit(text[at]) : std::nullopt;
                if (!high) return {};
                int value = *high;
                if (++at < text.size()) {
                    if (const std::optional<int> low = HexDigit(text[at])) {
                        value = value * 16 + *low;
                        ++at;
                    }
                }
                out.push_back(static_cast<Byte>(value));
            } else if (const std::optional<Byte> code = SimpleEscape(next)) {
                out.push_back(*code);
            } else {
                return {};
            }
        } else {
            out.push_back(static_cast<Byte>(character));
        }
    }
    return out;
}

}  // namespace vantro
