#include "shared/profile_scramble.h"

#include <algorithm>
#include <array>
#include <vector>

#include "shared/bytes.h"
#include "shared/text.h"

namespace vantro {
namespace {

constexpr std::size_t kKeySize = 64;
constexpr std::size_t kStoredLength = 44;
constexpr std::size_t kOldStoredLength = 16;
constexpr std::size_t kLongestStored = 63;
constexpr int kFirstCharacter = 32;

using Field = std::array<Byte, kPasswordField>;

// The name over and over, as long as another whole copy fits before the end of the key. Names from the
// dialogs are short; a longer one counts with its first 63 characters, which still fill 32 bytes.
std::array<Byte, kKeySize> MakeKey(std::string_view section) {
    std::array<Byte, kKeySize> key{};
    const std::string_view name = section.substr(0, kKeySize - 1);
    if (name.empty()) return key;
    for (std::size_t length = 0; length + name.size() < kKeySize; length += name.size()) {
        std::copy(name.begin(), name.end(), key.begin() + static_cast<std::ptrdiff_t>(length));
    }
    return key;
}

// The names that the key is made from for this section, the one that it is written with first: section
// names are compared without case, so the key takes one case whatever case the caller used. Older files
// took the name as the caller gave it, and wrote the default section as "DEFAULT" but read it as "Default".
std::vector<std::string> KeyNames(std::string_view section) {
    if (IsDefaultName(section)) return {kDefaultSection, ToUpper(kDefaultSection), std::string(section)};
    return {ToUpper(section), std::string(section)};
}

struct Decoded {
    Field field{};
    std::size_t length = 0;  // of the bytes that the stored text held
};

Decoded Decode(std::string_view stored) {
    Decoded decoded;
    std::array<Byte, kPasswordField + 1> bytes{};
    std::size_t out = 0;
    for (std::size_t group = 0; group + 4 <= stored.size(); group += 4) {
        int sixBits[4];
        for (int n = 0; n < 4; ++n)
            sixBits[n] = (static_cast<Byte>(stored[group + n]) - kFirstCharacter) & 63;
        const Byte three[3] = {static_cast<Byte>(sixBits[0] << 2 | sixBits[1] >> 4),
                               static_cast<Byte>(sixBits[1] << 4 | sixBits[2] >> 2),
                               static_cast<Byte>(sixBits[2] << 6 | sixBits[3])};
        for (const Byte byte : three) {
            if (out < bytes.size()) bytes[out++] = byte;
        }
    }
    std::copy_n(bytes.begin(), kPasswordField, decoded.field.begin());
    decoded.length = std::min(out, kPasswordField);
    return decoded;
}

// The text of the field, when the field is whole: the text ends within the stored bytes and only zeros
// follow it there. A wrong key turns those zeros into letters.
std::optional<std::string> TextOfField(const Decoded& decoded, std::string_view keyName) {
    const std::array<Byte, kKeySize> key = MakeKey(keyName);
    Field plain;
    for (std::size_t n = 0; n < kPasswordField; ++n) plain[n] = decoded.field[n] ^ key[n];
    std::size_t end = 0;
    while (end < decoded.length && plain[end] != 0) ++end;
    if (end == decoded.length) return std::nullopt;
    for (std::size_t n = end; n < decoded.length; ++n) {
        if (plain[n] != 0) return std::nullopt;
    }
    return std::string(plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(end));
}

// A wrong key leaves zeros only where it agrees with the right one, so its text ends later: of the keys
// that give a whole field, the one with the shortest text is right.
std::optional<std::string> TryKeys(std::string_view stored, std::string_view section) {
    const Decoded decoded = Decode(stored);
    std::optional<std::string> best;
    for (const std::string& name : KeyNames(section)) {
        std::optional<std::string> text = TextOfField(decoded, name);
        if (text && (!best || text->size() < best->size())) best = std::move(text);
    }
    return best;
}

// The ways in which the file's reader may have shortened a stored text of the full length: blanks taken
// from either end, or a pair of equal quotes and then blanks inside them.
std::vector<std::string> Restorations(std::string_view stored, std::size_t fullLength) {
    std::vector<std::string> candidates;
    if (stored.size() >= fullLength) return candidates;
    const std::size_t missing = fullLength - stored.size();
    auto blanks = [](std::size_t count) { return std::string(count, ' '); };
    for (std::size_t front = 0; front <= missing; ++front) {
        candidates.push_back(blanks(front) + std::string(stored) + blanks(missing - front));
    }
    if (missing >= 2) {
        for (const char quote : {'"', '\''}) {
            for (std::size_t front = 0; front <= missing - 2; ++front) {
                candidates.push_back(quote + blanks(front) + std::string(stored) +
                                     blanks(missing - 2 - front) + quote);
            }
        }
    }
    return candidates;
}

}  // namespace

std::string ScramblePassword(std::string_view password, std::string_view section) {
    const std::array<Byte, kKeySize> key = MakeKey(KeyNames(section).front());
    std::array<Byte, kPasswordField + 1> bytes{};
    const std::string_view text = password.substr(0, kPasswordField - 1);
    std::copy(text.begin(), text.end(), bytes.begin());
    for (std::size_t n = 0; n < kPasswordField; ++n) bytes[n] ^= key[n];

    std::string stored;
    // Eleven groups of three bytes, the last of which is the zero behind the field.
    for (std::size_t n = 0; n < kPasswordField; n += 3) {
        const Byte b0 = bytes[n], b1 = bytes[n + 1], b2 = bytes[n + 2];
        for (const int sixBits : {b0 >> 2, (b0 & 3) << 4 | b1 >> 4, (b1 & 15) << 2 | b2 >> 6, b2 & 63}) {
            stored += static_cast<char>(sixBits + kFirstCharacter);
        }
    }
    return stored;
}

Unscrambled UnscramblePassword(std::string_view stored, std::string_view section) {
    stored = stored.substr(0, kLongestStored);
    if (stored.empty()) return {};
    if (stored.size() % 4 == 0) {
        if (std::optional<std::string> text = TryKeys(stored, section)) {
            return {UnscrambleResult::Decoded, std::move(*text)};
        }
    }
    std::optional<std::string> mended;
    for (const std::size_t full : {kStoredLength, kOldStoredLength}) {
        for (const std::string& candidate : Restorations(stored, full)) {
            std::optional<std::string> text = TryKeys(candidate, section);
            if (!text) continue;
            if (mended && *mended != *text) return {UnscrambleResult::BadLength, {}};
            mended = std::move(text);
        }
        if (mended) return {UnscrambleResult::Decoded, std::move(*mended)};
    }
    if (stored.size() % 4 != 0) return {UnscrambleResult::BadLength, {}};
    // A whole stored value that no key name fits: decode it with the section's own key, as it always was.
    const Decoded decoded = Decode(stored);
    const std::array<Byte, kKeySize> key = MakeKey(section);
    std::string text;
    for (std::size_t n = 0; n < kPasswordField && (decoded.field[n] ^ key[n]) != 0; ++n) {
        text += static_cast<char>(decoded.field[n] ^ key[n]);
    }
    return {UnscrambleResult::Decoded, std::move(text)};
}

}  // namespace vantro
