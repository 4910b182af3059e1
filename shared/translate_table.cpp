#include "shared/translate_table.h"

#include "shared/profile_store.h"
#include "shared/text.h"

namespace vantro {
namespace {

constexpr NationalTable kNationalTables[] = {
    {"English-US C370 CECP V2", "SHARE037V2", {0x02, 0xB9, 0x04, 0x17}},
    {"English-US C370 CECP", "CANADIANFRENCH", {0x02, 0xB9, 0x00, 0x25}},
    {"English-US CECP", "CANADIANFRENCH", {0x02, 0xB9, 0x00, 0x25}},
    {"English-US", "CANADIANFRENCH", {0x00, 0x65, 0x00, 0x25}},
    {"English-US (Old)", "USENGLISH", {0x00, 0x65, 0x00, 0x25}},
    {"Austrian/German CECP", "AUSTRIANGERMAN", {0x02, 0xB9, 0x01, 0x11}},
    {"Austrian/German", "AUSTRIANGERMAN", {0x00, 0x10, 0x91, 0x11}},
    {"Belgian CECP", "BELGIAN", {0x02, 0xB9, 0x01, 0xF4}},
    {"Belgian", "BELGIAN", {0x04, 0x5A, 0x01, 0xF4}},
    {"Canadian Bilingual CECP", "CANADIANFRENCH", {0x02, 0xB9, 0x00, 0x25}},
    {"Canadian Bilingual", "CANADIANFRENCH", {0x03, 0x89, 0x00, 0x25}},
    {"Danish CECP", "NORWEGIAN", {0x02, 0xB9, 0x01, 0x15}},
    {"Danish", "NORWEGIAN", {0x01, 0x19, 0x01, 0x15}},
    {"Finnish CECP", "SWEDISH", {0x02, 0xB9, 0x01, 0x16}},
    {"Finnish", "SWEDISH", {0x01, 0x1D, 0x01, 0x16}},
    {"French CECP", "FRENCH", {0x02, 0xB9, 0x01, 0x29}},
    {"French", "FRENCH", {0x04, 0x69, 0x01, 0x29}},
    {"Italian CECP", "ITALIAN", {0x02, 0xB9, 0x01, 0x18}},
    {"Italian", "ITALIAN", {0x01, 0x25, 0x01, 0x18}},
    {"Netherlands CECP", "CANADIANFRENCH", {0x02, 0xB9, 0x00, 0x25}},
    {"Netherlands", "USENGLISH", {0x00, 0x65, 0x00, 0x25}},
    {"Norwegian CECP", "NORWEGIAN", {0x02, 0xB9, 0x01, 0x15}},
    {"Norwegian", "NORWEGIAN", {0x01, 0x19, 0x01, 0x15}},
    {"Portuguese CECP", "CANADIANFRENCH", {0x02, 0xB9, 0x00, 0x25}},
    {"Portuguese", "USENGLISH", {0x04, 0x5A, 0x00, 0x25}},
    {"Swedish CECP", "SWEDISH", {0x02, 0xB9, 0x01, 0x16}},
    {"Swedish", "SWEDISH", {0x01, 0x1D, 0x01, 0x16}},
    {"Swiss French CECP", "BELGIAN", {0x02, 0xB9, 0x01, 0xF4}},
    {"Swiss French", "BELGIAN", {0x03, 0x8C, 0x01, 0xF4}},
    {"Swiss German CECP", "BELGIAN", {0x02, 0xB9, 0x01, 0xF4}},
    {"Swiss German", "BELGIAN", {0x03, 0x8C, 0x01, 0xF4}},
    {"Spanish Speaking CECP", "SPANISH", {0x02, 0xB9, 0x01, 0x1C}},
    {"Spanish Speaking", "SPANISH", {0x01, 0x35, 0x01, 0x1C}},
    {"Spanish CECP", "SPANISH", {0x02, 0xB9, 0x01, 0x1C}},
    {"English-UK CECP", "UKENGLISH", {0x02, 0xB9, 0x01, 0x1D}},
    {"English-UK", "UKENGLISH", {0x01, 0x39, 0x01, 0x1D}},
};

struct LanguageKey {
    const char* key;
    const char* tableName;
};

constexpr LanguageKey kLanguageKeys[] = {
    {"USEnglish", "English-US C370 CECP V2"},
    {"UKEnglish", "English-UK CECP"},
    {"AustrianGerman", "Austrian/German CECP"},
    {"CanadianFrench", "Canadian Bilingual CECP"},
    {"Norwegian", "Norwegian CECP"},
    {"Belgian", "Belgian CECP"},
    {"Swedish", "Swedish CECP"},
    {"Italian", "Italian CECP"},
};

}  // namespace

std::span<const NationalTable> NationalTableList() {
    return kNationalTables;
}

const NationalTable& FindNationalTable(std::string_view name) {
    for (const NationalTable& table : kNationalTables) {
        if (EqualsIgnoringCase(name, table.name)) return table;
    }
    return kNationalTables[0];
}

std::string LanguageKeyToTableName(std::string_view name) {
    for (const LanguageKey& old : kLanguageKeys) {
        if (EqualsIgnoringCase(name, old.key)) return old.tableName;
    }
    return std::string(name);
}

namespace {

constexpr std::size_t kLongestOverrides = 2047;

void ApplyPairs(std::span<Byte, 256> half, std::string_view text) {
    std::string_view rest = text.substr(0, kLongestOverrides);
    for (;;) {
        const std::string_view position = NextToken(rest, kListDelimiters);
        const std::string_view value = NextToken(rest, kListDelimiters);
        if (position.empty() || value.empty()) return;
        const int at = ParseInt(position);
        const int byte = ParseInt(value);
        if (at >= 0 && at < 256 && byte >= 0 && byte < 256) half[at] = static_cast<Byte>(byte);
    }
}

void WritePairs(std::span<const Byte, 256> half, std::span<const Byte, 256> national,
                const SettingsSection& section, const char* key) {
    std::string pairs;
    for (std::size_t at = 0; at < half.size(); ++at) {
        if (half[at] != national[at]) pairs += Format(" %zu %u", at, half[at]);
    }
    pairs.empty() ? section.remove(key) : section.write(key, pairs);
}

}  // namespace

void ApplyTranslateOverrides(TranslateTable& table, const SettingsSection& section) {
    ApplyPairs(table.toEbcdic, section.text(kAsciiToEbcdicKey));
    ApplyPairs(table.toAscii, section.text(kEbcdicToAsciiKey));
}

void WriteTranslateOverrideLists(const TranslateTable& table, const TranslateTable& national,
                                 const SettingsSection& section) {
    WritePairs(table.toEbcdic, national.toEbcdic, section, kAsciiToEbcdicKey);
    WritePairs(table.toAscii, national.toAscii, section, kEbcdicToAsciiKey);
}

}  // namespace vantro
