// Conversion between the Windows character set and EBCDIC, and the national tables to choose from.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "shared/bytes.h"

namespace vantro {

// Other programs map the global table, and the language library stores tables, in this layout.
struct TranslateTable {
    std::array<Byte, 256> toEbcdic{};
    std::array<Byte, 256> toAscii{};

    bool operator==(const TranslateTable&) const = default;
};
static_assert(sizeof(TranslateTable) == 512);

struct NationalTable {
    const char* name;
    const char* resource;
    std::array<Byte, 4> cgcsgid;  // character set and code page, as the 3270 query reply sends them
};

std::span<const NationalTable> NationalTableList();

inline constexpr char kAsciiToEbcdicKey[] = "Ascii to Ebcdic";
inline constexpr char kEbcdicToAsciiKey[] = "Ebcdic to Ascii";

// The first table stands in for an unknown name.
const NationalTable& FindNationalTable(std::string_view name);

// Turns a language name of an older release into its table's name and leaves any other as it is.
std::string LanguageKeyToTableName(std::string_view name);

class SettingsSection;

// Overrides of single bytes: pairs of a position and its new byte, " %u %u" each. A position or a byte
// beyond 255 leaves the table alone; a number without its partner ends the list.
void ApplyTranslateOverrides(TranslateTable& table, const SettingsSection& section);
// The pairs where the table differs from the national table; a list with none is deleted.
void WriteTranslateOverrideLists(const TranslateTable& table, const TranslateTable& national,
                                 const SettingsSection& section);

}  // namespace vantro
