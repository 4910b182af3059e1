#include "config/settings/translate_tables.h"

#include "config/settings/settings_file.h"
#include "engine/translation.h"
#include "shared/system_settings.h"
#include "shared/win32/ini_section.h"
#include "terminal/ui/language.h"

namespace vantro {
namespace {

constexpr std::size_t kLongestLanguage = 31;

std::optional<TranslateTable> LoadNationalTable(std::string_view tableName) {
    return LoadXlatTable(FindNationalTable(tableName).resource);
}

}  // namespace

void LoadLanguageTable() {
    IniFile file(Settings().settingsFile);
    const SettingsSection language(file, kLanguageSection);
    const std::string stored = language.text("Language", NationalTableList()[0].name, kLongestLanguage);
    std::string name = LanguageKeyToTableName(stored);
    if (name != stored) language.write("Language", name);

    TranslateTable& table = GlobalTranslateTable();
    std::optional<TranslateTable> national = LoadNationalTable(name);
    if (!national) {
        name = NationalTableList()[0].name;
        national = LoadNationalTable(name);
    }
    if (national) table = *national;
    Settings().language = name;
    ReadProfileSettings(nullptr, kLanguageSection, ProfileSettingsMode::GlobalOverrides);
}

void LoadTranslateOverrides(TranslateTable& table, std::string_view section, std::string_view tableName) {
    if (const std::optional<TranslateTable> national = LoadNationalTable(tableName)) table = *national;
    IniFile file(Settings().settingsFile);
    ApplyTranslateOverrides(table, SettingsSection(file, std::string(section)));
}

// Without its national table there is nothing to compare with, and the lists in the file stay.
void WriteTranslateOverrides(const TranslateTable& table, std::string_view section,
                             std::string_view tableName) {
    const std::optional<TranslateTable> national = LoadNationalTable(tableName);
    if (!national) return;
    IniFile file(Settings().settingsFile);
    WriteTranslateOverrideLists(table, *national, SettingsSection(file, std::string(section)));
}

}  // namespace vantro
