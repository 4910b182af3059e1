// The settings file as a Windows profile file.
#pragma once

#include <string>

#include "shared/profile_store.h"

namespace vantro {

class IniFile : public SettingsStore {
public:
    explicit IniFile(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }

    std::optional<std::string> read(std::string_view section, std::string_view key) const override;
    bool hasSection(std::string_view section) const override;
    // Blanks and quotes at the ends of a text survive; a text ends before a line break.
    void write(std::string_view section, std::string_view key, std::string_view text) override;
    void remove(std::string_view section, std::string_view key) override;
    void removeSection(std::string_view section) override;

private:
    std::string path_;
};

namespace detail {
struct IniFileHolder {
    IniFile file;
};
}  // namespace detail

// One section of a profile file.
class IniSection : private detail::IniFileHolder, public SettingsSection {
public:
    IniSection(std::string file, std::string name)
        : IniFileHolder{IniFile(std::move(file))}, SettingsSection(IniFileHolder::file, std::move(name)) {}
    IniSection(const IniSection&) = delete;
    IniSection& operator=(const IniSection&) = delete;
};

}  // namespace vantro
