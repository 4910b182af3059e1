#include "shared/hotspots.h"

#include <algorithm>
#include <cstdlib>

#include "shared/key_map.h"
#include "shared/text.h"

namespace vantro {
namespace {

using F = FunctionCode;

constexpr std::string_view kWebPrefix = "http:";
constexpr std::size_t kLongestCollected = kMaxHotspotWord + 1;

constexpr const char* kCaseSensitiveKey = "!Case Sensitive";
constexpr const char* kTerminatorsKey = "!Hotspot Terminators";
constexpr std::array<const char*, 3> kDefaultSpotsKeys = {"!Default Spots 1", "!Default Spots 2",
                                                          "!Default Spots 3"};

// The built-in words of one default-spots switch: a prefix before the key numbers 1-24, and the PA keys.
struct BuiltInWords {
    std::string_view prefix;
    std::string_view paPrefix;  // empty when the switch has no PA words
};
constexpr std::array<BuiltInWords, 3> kBuiltInWords = {{{"", ""}, {"F", "A"}, {"PF", "PA"}}};

std::optional<FunctionCode> BuiltInCode(const BuiltInWords& words, std::string_view word) {
    const auto numberAfter = [&](std::string_view prefix, int last) -> std::optional<int> {
        if (!StartsWithIgnoringCase(word, prefix)) return std::nullopt;
        const std::string_view digits = word.substr(prefix.size());
        if (digits.empty() || digits.size() > 2 || digits[0] == '0') return std::nullopt;
        int number = 0;
        for (const char c : digits) {
            if (c < '0' || c > '9') return std::nullopt;
            number = number * 10 + (c - '0');
        }
        if (number < 1 || number > last) return std::nullopt;
        return number;
    };
    if (const std::optional<int> key = numberAfter(words.prefix, 24))
        return static_cast<FunctionCode>(ToInt(F::Pf1) + *key - 1);
    if (!words.paPrefix.empty()) {
        if (const std::optional<int> key = numberAfter(words.paPrefix, 3))
            return static_cast<FunctionCode>(ToInt(F::Pa1) + *key - 1);
    }
    return std::nullopt;
}

std::size_t ClassIndex(TerminalClass terminal) {
    if (terminal == SessionType::Terminal5250) return 2;
    if (terminal == SessionType::TerminalTelnet) return 1;
    return 0;
}

class WordReader {
public:
    WordReader(const HotspotTable& table, const HotspotScreen& screen) : screen_(screen) {
        blank_ = screen.ebcdic ? 0x40 : 0x20;
        for (const char c : table.terminators) {
            const auto ascii = static_cast<Byte>(c);
            terminators_.push_back(screen.ebcdic ? screen.ebcdic->toEbcdic[ascii] : ascii);
        }
    }

    int size() const { return static_cast<int>(screen_.characters.size()); }
    Byte at(int position) const { return screen_.characters[static_cast<std::size_t>(position)]; }
    char ascii(Byte c) const { return static_cast<char>(screen_.ebcdic ? screen_.ebcdic->toAscii[c] : c); }

    bool endsText(Byte c) const { return c == 0 || c == blank_ || (screen_.is5250 && c <= 0x40); }
    bool isTerminator(Byte c) const {
        return std::find(terminators_.begin(), terminators_.end(), c) != terminators_.end();
    }

    // The first position of the word around the position, looking no further left than its row.
    int wordStart(int position, bool stopAtTerminators) const {
        const int rowStart = position - position % screen_.rowLength;
        int start = position;
        while (start > rowStart && !endsText(at(start - 1)) &&
               !(stopAtTerminators && isTerminator(at(start - 1))))
            --start;
        return start >= size() ? 0 : start;
    }

    // The characters from the start up to the first that ends a word; that one is appended.
    std::string collectWord(int start, std::size_t& length) const {
        std::string word;
        int position = start;
        while (position < size() && word.size() < kLongestCollected) {
            const Byte c = at(position);
            if (endsText(c) || isTerminator(c)) {
                length = word.size();
                if (c != 0) word += ascii(c);
                return word;
            }
            word += ascii(c);
            ++position;
        }
        length = word.size();
        return word;
    }

    std::string collectAddress(int start) const {
        std::string address;
        for (int position = start; position < size() && address.size() < kMaxWebAddress; ++position) {
            if (at(position) == 0 || at(position) == blank_) break;
            address += ascii(at(position));
        }
        return address;
    }

private:
    const HotspotScreen& screen_;
    Byte blank_;
    std::vector<Byte> terminators_;
};

}  // namespace

int HotspotTable::find(std::string_view word) const {
    if (word.empty()) return -1;
    for (std::size_t index = 0; index < entries_.size(); ++index) {
        const std::string& entry = entries_[index].word;
        if (caseSensitive ? entry == word : EqualsIgnoringCase(entry, word)) return static_cast<int>(index);
    }
    return -1;
}

bool HotspotTable::set(std::string_view word, FunctionCode code) {
    word = word.substr(0, kMaxHotspotWord);
    if (!StringHasText(word)) return false;
    const int index = find(word);
    if (index >= 0) {
        entries_[static_cast<std::size_t>(index)].code = code;
    } else {
        entries_.push_back({std::string(word), code});
    }
    return true;
}

bool HotspotTable::remove(std::string_view word) {
    const int index = find(word.substr(0, kMaxHotspotWord));
    if (index < 0) return false;
    entries_.erase(entries_.begin() + index);
    return true;
}

HotspotTable& ProgramHotspots(TerminalClass terminal) {
    static std::array<HotspotTable, 3> tables;
    return tables[ClassIndex(terminal)];
}

std::string HotspotSectionName(std::string_view profile, TerminalClass terminal) {
    return std::string(profile) + '.' + TerminalClassWord(terminal) + "Hotspots";
}

std::vector<std::pair<std::string, std::string>> FormatHotspotSection(const HotspotTable& table,
                                                                      TerminalClass terminal) {
    std::vector<std::pair<std::string, std::string>> keys;
    for (const HotspotEntry& entry : table.entries())
        keys.emplace_back(entry.word, FormatFunctionCode(terminal, entry.code, ActionTextForm::Short));
    keys.emplace_back(kCaseSensitiveKey, table.caseSensitive ? "1" : "0");
    for (std::size_t i = 0; i < kDefaultSpotsKeys.size(); ++i)
        keys.emplace_back(kDefaultSpotsKeys[i], table.defaultSpots[i] ? "1" : "0");
    if (table.terminators != kDefaultHotspotTerminators)
        keys.emplace_back(kTerminatorsKey, table.terminators);
    return keys;
}

void ParseHotspotSection(HotspotTable& table, TerminalClass terminal,
                         const std::vector<std::pair<std::string, std::string>>& keys) {
    table = HotspotTable();
    const auto number = [](const std::string& value) { return std::atoi(value.c_str()) != 0; };
    for (const auto& [key, value] : keys) {
        if (key == kCaseSensitiveKey) {
            table.caseSensitive = number(value);
        } else if (key == kTerminatorsKey) {
            table.terminators = value.substr(0, kMaxHotspotTerminators);
        } else if (key.starts_with('!')) {
            for (std::size_t i = 0; i < kDefaultSpotsKeys.size(); ++i) {
                if (key == kDefaultSpotsKeys[i]) table.defaultSpots[i] = number(value);
            }
        } else {
            table.set(key, ParseFunctionCode(terminal, value));
        }
    }
}

std::optional<HotspotHit> FindHotspotAt(const HotspotTable& table, const HotspotScreen& screen,
                                        int position) {
    if (screen.rowLength <= 0 || position < 0) return std::nullopt;
    const WordReader reader(table, screen);
    if (position >= reader.size() || reader.endsText(reader.at(position))) return std::nullopt;

    // An address runs from blank to blank, through the colons and dashes that end other words.
    const int textStart = reader.wordStart(position, false);
    std::size_t length = 0;
    if (StartsWithIgnoringCase(reader.collectWord(textStart, length), kWebPrefix)) {
        HotspotHit hit{.code = F::OpenWebAddress, .start = textStart};
        hit.webAddress = reader.collectAddress(textStart);
        hit.end = textStart + static_cast<int>(hit.webAddress.size());
        return hit;
    }

    const int start = reader.wordStart(position, true);
    const std::string collected = reader.collectWord(start, length);
    if (length == 0) return std::nullopt;
    const std::string_view word = std::string_view(collected).substr(0, length);
    HotspotHit hit{.start = start, .end = start + static_cast<int>(length)};
    for (std::size_t i = 0; i < kBuiltInWords.size(); ++i) {
        if (!table.defaultSpots[i]) continue;
        if (const std::optional<FunctionCode> code = BuiltInCode(kBuiltInWords[i], word)) {
            hit.code = *code;
            return hit;
        }
    }
    if (length > kMaxHotspotWord) return std::nullopt;
    const int index = table.find(word);
    if (index < 0) return std::nullopt;
    hit.code = table.entries()[static_cast<std::size_t>(index)].code;
    return hit;
}

std::vector<bool> MarkHotspots(const HotspotTable& table, const HotspotScreen& screen) {
    std::vector<bool> marked(screen.characters.size(), false);
    const auto isGap = [&](int position) {
        const Byte c = screen.characters[static_cast<std::size_t>(position)];
        return c == 0 || c == ' ';
    };
    const int size = static_cast<int>(screen.characters.size());
    int position = 0;
    while (position < size) {
        if (isGap(position)) {
            ++position;
            continue;
        }
        if (const std::optional<HotspotHit> hit = FindHotspotAt(table, screen, position);
            hit && hit->start == position) {
            for (int covered = hit->start; covered < std::min(hit->end, size); ++covered)
                marked[static_cast<std::size_t>(covered)] = true;
            position = std::max(hit->end, position + 1);
        }
        while (position < size && !isGap(position)) ++position;
    }
    return marked;
}

}  // namespace vantro
