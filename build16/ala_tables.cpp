/*
 * Turns a host character and up to three marks into glyph codes and a display byte for ALA
 * sessions, and keeps recent combinations in a small cache. Setting the tables builds a map from
 * character and marks to display bytes and empties the cache. AlaCacheGlyph translates a
 * combination, looks it up in that map and returns a cache index, from which AlaGlyphBytes later
 * produces the bytes to draw. All of this shares one state, so indices hold only until the tables
 * change or their slot is reused.
 */
#include "build16/ala_tables.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>

#include "engine/translation.h"
#include "shared/system_settings.h"
#include "terminal/ui/language.h"

namespace vantro {
namespace {

constexpr Byte kHostBlank = 0x40;
// Also serves as the sign that a combination has no display form.
constexpr Byte kDisplayBlank = 0x20;
// Host bytes that never combine with a partner.
constexpr Byte kFirstLoneByte = 0x38;
constexpr Byte kLastLoneByte = 0x3B;
// Mark glyphs follow the order of the ANSEL codes from here: 0xE8 becomes 0x68.
constexpr Byte kFirstMarkCode = 0x60;
constexpr Byte kFirstAnselMark = 0xE0;

struct CombinationResult {
    Byte partner;
    Byte alternative;
};

// Base letters that a mark turns into one precomposed Latin-1 character: the mark's ANSEL code, the
// letters, and what each becomes.
struct Precomposed {
    // Letters and results are matched by position and must be equally long. In the 0xE1 row, 'e'
    // stands at index 6 and gives 0xE8.
    Byte anselMark;
    std::string_view letters;
    std::string_view results;
};
constexpr Precomposed kPrecomposed[] = {
    {0xE1, "AEIOUaeiou", "\xC0\xC8\xCC\xD2\xD9\xE0\xE8\xEC\xF2\xF9"},
    {0xE2, "AEIOUYaeiouy", "\xC1\xC9\xCD\xD3\xDA\xDD\xE1\xE9\xED\xF3\xFA\xFD"},
    {0xE3, "AEIOUaeiou", "\xC2\xCA\xCE\xD4\xDB\xE2\xEA\xEE\xF4\xFB"},
    {0xE4, "ANOano", "\xC3\xD1\xD5\xE3\xF1\xF5"},
    {0xE8, "AEIOUaeiouy", "\xC4\xCB\xCF\xD6\xDC\xE4\xEB\xEF\xF6\xFC\xFF"},
    {0xEA, "Aa", "\xC5\xE5"},
    {0xF0, "Cc", "\xC7\xE7"},
};

struct CacheEntry {
    std::uint32_t stamp = 0;
    AlaCombination combination;
};

struct AlaState {
    std::optional<AlaTables> tables;
    // By the 32-bit key of a character and its three marks.
    std::map<std::uint32_t, CombinationResult> combinations;
    std::array<CacheEntry, kAlaCacheSize> cache{};
    int cacheCount = 0;
    // A clock of its own, so that no two entries share a time.
    std::uint32_t clock = 0;
};

AlaState& State() {
    static AlaState state;
    return state;
}

// The order of the marks counts: the same marks in other places make another key. Character 0xC5
// with the single mark 0x62 gives 0xC5620000.
std::uint32_t Key(Byte character, const std::array<Byte, 3>& marks) {
    return static_cast<std::uint32_t>(character) << 24 | static_cast<std::uint32_t>(marks[0]) << 16 |
           static_cast<std::uint32_t>(marks[1]) << 8 | marks[2];
}

// Small letters have glyph codes of their own from 0xC1 on, so 'e' is 0xC5; capitals keep their
// ASCII code.
Byte GlyphCodeOfLatin(char letter) {
    return letter >= 'a' && letter <= 'z' ? static_cast<Byte>(0xC1 + (letter - 'a'))
                                          : static_cast<Byte>(letter);
}

// Every base glyph alone stands for its own display byte; a letter with a mark for its precomposed form.
std::map<std::uint32_t, CombinationResult> BuildCombinations(const AlaTables& tables) {
    std::map<std::uint32_t, CombinationResult> combinations;
    // Code 0 is left out, as it stands for no glyph.
    for (int code = 1; code < 256; ++code) {
        const Byte display = tables.toDisplay[code];
        // The same codes that AlaCharClass reports as marks; the two tests have to change
        // together.
        const bool mark =
            (code >= kFirstMarkCode && code <= 0x7B) || code == 0x7E || code == 0x7F || code == 0x80;
        if (display != 0 && !mark) combinations[Key(static_cast<Byte>(code), {})] = {display, display};
    }
    for (const Precomposed& row : kPrecomposed) {
        const Byte mark = static_cast<Byte>(kFirstMarkCode + (row.anselMark - kFirstAnselMark));
        for (std::size_t i = 0; i < row.letters.size(); ++i) {
            const Byte base = GlyphCodeOfLatin(row.letters[i]);
            // The mark is entered in the first place only. For 'e' with ANSEL 0xE2 the key is
            // 0xC5620000 and the result 0xE9; the second value is the letter without its mark.
            combinations[Key(base, {mark, 0, 0})] = {static_cast<Byte>(row.results[i]),
                                                     tables.toDisplay[base]};
        }
    }
    return combinations;
}

}  // namespace

bool LoadAlaTables() {
    const char* name = Settings().alaHostSystem == AlaHostSystem::Dobis ? "Dobis" : "Notis";
    const std::optional<TranslateTable> table = LoadXlatTable(name);
    // On failure the tables set earlier stay in force.
    if (!table) return false;
    SetAlaTables({table->toEbcdic, table->toAscii});
    return true;
}

void FreeAlaTables() {
    AlaState& state = State();
    state.tables.reset();
    state.combinations.clear();
    ClearAlaCache();
}

bool AlaTablesLoaded() {
    return State().tables.has_value();
}

void SetAlaTables(const AlaTables& tables) {
    AlaState& state = State();
    state.tables = tables;
    state.combinations = BuildCombinations(tables);
    // Cached entries hold glyphs and display bytes from the old tables, so they cannot be kept.
    ClearAlaCache();
}

// Returns 0 for blanks and bytes without a glyph, 2 for a mark and 1 for any other glyph. Without
// tables every byte is class 0.
int AlaCharClass(Byte host) {
    const AlaState& state = State();
    const Byte glyph = state.tables ? state.tables->toGlyph[host] : 0;
    if (host == 0 || host == kHostBlank || glyph == 0) return 0;
    if ((glyph >= kFirstMarkCode && glyph <= 0x7B) || glyph == 0x7E || glyph == 0x7F || glyph == 0x80)
        return 2;
    return 1;
}

// The combination is both input and output: it comes in with host bytes and leaves with glyph
// codes, so passing the same object again would translate it twice. Only the upper four bits of
// classHigh are used; the lower four take the class.
int AlaCacheGlyph(Byte classHigh, AlaCombination& combination, const Session& session) {
    AlaState& state = State();
    // The conditional yields a temporary copy, which the reference keeps alive until the function
    // ends.
    const AlaTables& tables = state.tables ? *state.tables : AlaTables{};
    const Byte untranslated = combination.character;
    const int charClass = AlaCharClass(untranslated);
    combination.untranslated = untranslated;
    combination.charClass = static_cast<Byte>((classHigh & 0xF0) | charClass);
    combination.character =
        charClass != 0 ? tables.toGlyph[untranslated] : EbcdicToAscii(session, untranslated);
    for (Byte& neighbour : combination.neighbours) neighbour = tables.toGlyph[neighbour];

    const std::uint32_t key = Key(combination.character, combination.neighbours);
    const auto row = state.combinations.find(key);
    combination.partner = row == state.combinations.end() ? kDisplayBlank : row->second.partner;
    // These host bytes stand alone, so a match found in the map is overruled.
    if (untranslated >= kFirstLoneByte && untranslated <= kLastLoneByte) combination.partner = kDisplayBlank;
    // A class 0 character has no glyph to combine, so its ordinary translation is shown in place
    // of a blank.
    combination.display =
        combination.partner == kDisplayBlank && charClass == 0 ? combination.character : combination.partner;

    const auto begin = state.cache.begin();
    const auto end = begin + state.cacheCount;
    const auto hit = std::find_if(begin, end, [&](const CacheEntry& entry) {
        return Key(entry.combination.character, entry.combination.neighbours) == key;
    });
    // A hit only renews the time stamp. The stored entry keeps the class bits and host byte of the
    // call that created it.
    if (hit != end) {
        hit->stamp = ++state.clock;
        return static_cast<int>(hit - begin);
    }
    // Free slots are filled first; after that the entry unused for longest is replaced. Its index
    // then means the new combination.
    const auto slot = state.cacheCount < kAlaCacheSize
                          ? begin + state.cacheCount++
                          : std::min_element(begin, end, [](const CacheEntry& a, const CacheEntry& b) {
                                return a.stamp < b.stamp;
                            });
    *slot = {++state.clock, combination};
    return static_cast<int>(slot - begin);
}

// Marks come before the character. Three marks and one display byte fill the four bytes at most,
// and marks without a display byte are left out. An index outside the used part writes nothing and
// returns 0.
std::size_t AlaGlyphBytes(int index, std::span<Byte, 4> output) {
    const AlaState& state = State();
    if (index < 0 || index >= state.cacheCount) return 0;
    const AlaCombination& entry = state.cache[static_cast<std::size_t>(index)].combination;
    std::size_t written = 0;
    for (const Byte mark : entry.neighbours) {
        const Byte display = state.tables ? state.tables->toDisplay[mark] : 0;
        if (display != 0) output[written++] = display;
    }
    output[written++] = entry.display;
    return written;
}

int AlaCacheCount() {
    return State().cacheCount;
}

// The index must come from AlaCacheGlyph, as it is not checked here. The reference points into the
// cache, so its contents change when the slot is reused.
const AlaCombination& AlaCacheEntry(int index) {
    return State().cache[static_cast<std::size_t>(index)].combination;
}

void ClearAlaCache() {
    AlaState& state = State();
    state.cache = {};
    state.cacheCount = 0;
}

}  // namespace vantro
