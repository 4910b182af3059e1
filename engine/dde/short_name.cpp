#include "engine/dde/short_name.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "shared/text.h"

namespace vantro {

char ChooseShortName(int slot, std::string_view profile, std::span<const ShortNameHolder> others,
                     const std::function<std::string(char)>& profileOfLetter, int maxSessions) {
    std::array<bool, 26> used{};
    bool profileRunning = false;
    for (const ShortNameHolder& other : others) {
        const int letter = std::toupper(static_cast<unsigned char>(other.shortName));
        if (letter >= 'A' && letter <= 'Z') used[letter - 'A'] = true;
        if (EqualsIgnoringCase(other.profile, profile)) profileRunning = true;
    }
    if (!profileRunning) {
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            const std::string named = profileOfLetter(letter).substr(0, 31);
            if (named.empty() || !EqualsIgnoringCase(named, profile)) continue;
            if (!used[letter - 'A']) return letter;
            break;
        }
    }
    if (slot >= 0 && slot <= 8) return static_cast<char>('1' + slot);
    const int letters = std::clamp(maxSessions, 0, 26);
    for (int index = 0; index < letters; ++index) {
        if (!used[index]) return static_cast<char>('A' + index);
    }
    return '#';
}

}  // namespace vantro
