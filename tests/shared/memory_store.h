// A settings file in memory, with the case-blind names of a profile file.
#pragma once

#include <map>
#include <string>

#include "shared/profile_store.h"
#include "shared/text.h"

namespace vantro::test {

// Section and key names are folded to upper case on the way in, by reads and writes alike, so
// "Notify" and "NOTIFY" reach the same value. A new method that skipped ToUpper would miss the
// stored keys.
class MemoryStore : public SettingsStore {
public:
    using Section = std::map<std::string, std::string>;

    std::optional<std::string> read(std::string_view section, std::string_view key) const override {
        const auto found = sections_.find(ToUpper(section));
        if (found == sections_.end()) return std::nullopt;
        const auto value = found->second.find(ToUpper(key));
        if (value == found->second.end()) return std::nullopt;
        return value->second;
    }
    bool hasSection(std::string_view section) const override {
        const auto found = sections_.find(ToUpper(section));
        // remove() can leave a section behind without keys; such a section counts as absent.
        return found != sections_.end() && !found->second.empty();
    }
    void write(std::string_view section, std::string_view key, std::string_view text) override {
        sections_[ToUpper(section)][ToUpper(key)] = std::string(text);
    }
    void remove(std::string_view section, std::string_view key) override {
        // operator[] creates a missing section here, and hasSection() still reports the empty map
        // as absent.
        sections_[ToUpper(section)].erase(ToUpper(key));
    }
    void removeSection(std::string_view section) override { sections_.erase(ToUpper(section)); }

    // The keys of a section, upper-case.
    Section section(std::string_view name) const {
        const auto found = sections_.find(ToUpper(name));
        // The caller gets a copy, so later writes to the store do not change it.
        return found == sections_.end() ? Section{} : found->second;
    }

private:
    std::map<std::string, Section> sections_;
};

}  // namespace vantro::test
