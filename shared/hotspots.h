// Hotspots: words on a host screen that run a function when clicked. The built-in function-key words,
// web addresses and each terminal class's table of user words, and the finder that reads a word off a
// screen's characters.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/bytes.h"
#include "shared/key_functions.h"
#include "shared/translate_table.h"

namespace vantro {

inline constexpr std::size_t kMaxHotspotWord = 15;
inline constexpr std::size_t kMaxHotspotTerminators = 31;
inline constexpr std::size_t kMaxWebAddress = 255;
inline constexpr std::string_view kDefaultHotspotTerminators = ":=-";

struct HotspotEntry {
    std::string word;
    FunctionCode code = FunctionCode::None;
};

// The hotspots of one terminal class and how its words are found.
class HotspotTable {
public:
    // The index of the word, or -1 for an empty or absent one.
    int find(std::string_view word) const;
    // Binds the word, replacing the code of an entry that is there. Words longer than an entry holds are
    // cut; false for a word without text.
    bool set(std::string_view word, FunctionCode code);
    bool remove(std::string_view word);
    void clear() { entries_.clear(); }
    const std::vector<HotspotEntry>& entries() const { return entries_; }

    bool caseSensitive = false;
    std::array<bool, 3> defaultSpots{true, true, true};
    std::string terminators{kDefaultHotspotTerminators};

private:
    std::vector<HotspotEntry> entries_;
};

// The program's three tables: 3270, VT (and line mode), 5250.
HotspotTable& ProgramHotspots(TerminalClass terminal);

// "%s.%sHotspots" of the profile.
std::string HotspotSectionName(std::string_view profile, TerminalClass terminal);
std::vector<std::pair<std::string, std::string>> FormatHotspotSection(const HotspotTable& table,
                                                                      TerminalClass terminal);
// Replaces the table's words and switches by those of the section.
void ParseHotspotSection(HotspotTable& table, TerminalClass terminal,
                         const std::vector<std::pair<std::string, std::string>>& keys);

// What the finder is given: a plane or the painted cells' characters, row after row.
struct HotspotScreen {
    ByteView characters;
    int rowLength = 80;
    // For EBCDIC planes, the table to compare them with; null when the characters are ASCII.
    const TranslateTable* ebcdic = nullptr;
    bool is5250 = false;
};

struct HotspotHit {
    FunctionCode code = FunctionCode::None;
    int start = 0;
    int end = 0;             // the position after the hotspot
    std::string webAddress;  // for the web program, when the hotspot is an address
};

// The hotspot of the word at the position, if the word is one.
std::optional<HotspotHit> FindHotspotAt(const HotspotTable& table, const HotspotScreen& screen, int position);

// The positions that hotspots cover on an ASCII screen, each marked true.
std::vector<bool> MarkHotspots(const HotspotTable& table, const HotspotScreen& screen);

}  // namespace vantro
