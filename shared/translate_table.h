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

// The first table stands in for an unknown name.
const NationalTable& FindNationalTable(std::string_view name);

// Turns a language name of an older release into its table's name and leaves any other as it is.
std::string LanguageKeyToTableName(std::string_view name);

}  // namespace vantro
