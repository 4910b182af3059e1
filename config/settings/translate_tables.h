// The global translate table in shared memory, and the overrides of single bytes kept in the settings file.
#pragma once

#include <string_view>

#include "shared/translate_table.h"

namespace vantro {

inline constexpr char kLanguageSection[] = "System.Language";

// A start-up step after the program-wide settings are read: chooses the global national table by the
// "Language" setting, puts it into the shared memory that outside programs map and applies the overrides.
void LoadLanguageTable();

// The national table's resource with the section's overrides ("Ascii to Ebcdic", "Ebcdic to Ascii").
void LoadTranslateOverrides(TranslateTable& table, std::string_view section, std::string_view tableName);

// Writes where the table differs from the national table, and deletes a list that would be empty.
void WriteTranslateOverrides(const TranslateTable& table, std::string_view section,
                             std::string_view tableName);

}  // namespace vantro
