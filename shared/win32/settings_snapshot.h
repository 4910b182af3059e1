// The settings file read a whole section at a time, for readers that ask for many keys at once.
//
// A profile or the program-wide settings ask for a hundred keys or more, most of them absent; asking the
// system for each one opens and checks the file each time. A snapshot asks once for each section and
// answers the same as IniFile would. Writes go to the file and drop the copy of their section. Changes
// that others make meanwhile are not seen, so a snapshot lives for one reading only.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "shared/win32/ini_section.h"

namespace vantro {

class SettingsSnapshot : public SettingsStore {
public:
    explicit SettingsSnapshot(std::string path) : file_(std::move(path)) {}

    std::optional<std::string> read(std::string_view section, std::string_view key) const override;
    bool hasSection(std::string_view section) const override;
    void write(std::string_view section, std::string_view key, std::string_view text) override;
    void remove(std::string_view section, std::string_view key) override;
    void removeSection(std::string_view section) override;

private:
    // Keys and values as the key reader gives them, in their order; the first of two equal keys counts.
    struct Section {
        bool whole = false;  // false for a section too large to take at once, which is read key by key
        std::vector<std::pair<std::string, std::string>> keys;
    };
    const Section& sectionOf(std::string_view name) const;

    IniFile file_;
    mutable std::map<std::string, Section, std::less<>> sections_;
};

}  // namespace vantro
