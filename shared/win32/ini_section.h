// One section of a Windows profile file, with the conventions of our settings.
#pragma once

#include <string>
#include <string_view>

namespace vantro {

class IniSection {
public:
    IniSection(std::string file, std::string name) : file_(std::move(file)), name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    bool exists() const;
    bool has(const std::string& key) const;

    std::string text(const std::string& key, std::string_view fallback = {}) const;
    int number(const std::string& key, int fallback) const;
    // Only the word "On" is on.
    bool onOff(const std::string& key, bool fallback) const;

    // Blanks and quotes at the ends of a text survive.
    void write(const std::string& key, std::string_view text) const;
    void write(const std::string& key, int number) const;
    void writeOnOff(const std::string& key, bool on) const;

    // These delete the key when the value is the default.
    void writeUnlessDefault(const std::string& key, std::string_view text, std::string_view standard) const;
    void writeUnlessDefault(const std::string& key, int number, int standard) const;
    void writeOnOffUnlessDefault(const std::string& key, bool on, bool standard) const;

    void remove(const std::string& key) const;
    void removeSection() const;

private:
    std::string file_;
    std::string name_;
};

}  // namespace vantro
