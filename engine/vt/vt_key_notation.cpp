/*
 * Converts between typed bytes and the printable notation of a macro's Keys text, in both
 * directions. The two converters mirror each other, so what AppendVtKeyNotation writes,
 * DecodeVtKeyNotation reads back as the same byte. TypeVtKeyNotation decodes a whole text first
 * and then runs the result key by key.
 */
#include "engine/vt/vt_key_notation.h"

#include "engine/frontend.h"
#include "engine/session.h"

namespace vantro {
namespace {

constexpr Byte kEscape = 27;
constexpr Byte kLastLetterControl = 26;
constexpr Byte kControlToLetter = 64;

bool IsLetter(char character) {
    return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z');
}

}  // namespace

void AppendVtKeyNotation(std::string& text, Byte character) {
    if (character >= 1 && character <= kLastLetterControl) {
        text += '^';
        // Code 1 becomes 'A' (1 + 64 = 65) and code 26 becomes 'Z'.
        text += static_cast<char>(character + kControlToLetter);
    } else if (character == kEscape) {
        text += "\\e";
    } else if (character == '^') {
        text += "^^";
    } else if (character == '\\') {
        text += "\\\\";
    } else {
        text += static_cast<char>(character);
    }
}

Bytes DecodeVtKeyNotation(std::string_view text) {
    Bytes keys;
    keys.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char character = text[index];
        // At the end of the text next is NUL, which matches no pair, so a final "^" or "\" is kept
        // as itself.
        const char next = index + 1 < text.size() ? text[index + 1] : '\0';
        if (character == '^' && IsLetter(next)) {
            // The low five bits are the same for both cases: 'A' (0x41) and 'a' (0x61) both give
            // 1.
            keys.push_back(static_cast<Byte>((next & 0x1F)));
            ++index;
        } else if (character == '^' && next == '^') {
            keys.push_back('^');
            ++index;
        } else if (character == '\\' && (next == 'e' || next == 'E')) {
            keys.push_back(kEscape);
            ++index;
        } else if (character == '\\' && next == '\\') {
            keys.push_back('\\');
            ++index;
        } else {
            keys.push_back(static_cast<Byte>(character));
        }
    }
    return keys;
}

void TypeVtKeyNotation(Session& session, std::string_view text) {
    for (const Byte key : DecodeVtKeyNotation(text)) {
        // Tested before each key, since running the previous one may have closed the session.
        if (session.isClosed()) return;
        RunKeyFunction(session, CharacterCode(key), AfterAid::Return);
    }
}

}  // namespace vantro
