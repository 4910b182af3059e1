#include "shared/win32/ini_section.h"

#include <windows.h>

#include "shared/text.h"

namespace vantro {
namespace {

constexpr char kOn[] = "On";
constexpr char kOff[] = "Off";
constexpr DWORD kLongestValue = 32767;

// Reading strips blanks and one pair of quotes from the ends of a value.
bool NeedsQuotes(std::string_view text) {
    if (text.empty()) return false;
    const bool quoted = text.size() > 1 && text.front() == text.back() && Contains("\"'", text.substr(0, 1));
    return quoted || text.front() == ' ' || text.back() == ' ';
}

}  // namespace

bool IniSection::exists() const {
    char keys[4];
    return GetPrivateProfileString(name_.c_str(), nullptr, "", keys, sizeof keys, file_.c_str()) > 0;
}

bool IniSection::has(const std::string& key) const {
    return text(key, "a") == text(key, "b");
}

std::string IniSection::text(const std::string& key, std::string_view fallback) const {
    const std::string fallbackText(fallback);
    std::string value(256, '\0');
    for (;; value.resize(value.size() * 4)) {
        const DWORD length =
            GetPrivateProfileString(name_.c_str(), key.c_str(), fallbackText.c_str(), value.data(),
                                    static_cast<DWORD>(value.size()), file_.c_str());
        if (length + 1 < value.size() || value.size() > kLongestValue) return value.substr(0, length);
    }
}

int IniSection::number(const std::string& key, int fallback) const {
    return static_cast<int>(GetPrivateProfileInt(name_.c_str(), key.c_str(), fallback, file_.c_str()));
}

bool IniSection::onOff(const std::string& key, bool fallback) const {
    return EqualsIgnoringCase(text(key, fallback ? kOn : kOff), kOn);
}

void IniSection::write(const std::string& key, std::string_view text) const {
    // A line break would begin a key or a section of its own.
    const std::string line(text.substr(0, text.find_first_of("\r\n")));
    const std::string value = NeedsQuotes(line) ? '"' + line + '"' : line;
    WritePrivateProfileString(name_.c_str(), key.c_str(), value.c_str(), file_.c_str());
}

void IniSection::write(const std::string& key, int number) const {
    write(key, std::to_string(number));
}

void IniSection::writeOnOff(const std::string& key, bool on) const {
    write(key, on ? kOn : kOff);
}

void IniSection::writeUnlessDefault(const std::string& key, std::string_view text,
                                    std::string_view standard) const {
    EqualsIgnoringCase(text, standard) ? remove(key) : write(key, text);
}

void IniSection::writeUnlessDefault(const std::string& key, int number, int standard) const {
    number == standard ? remove(key) : write(key, number);
}

void IniSection::writeOnOffUnlessDefault(const std::string& key, bool on, bool standard) const {
    on == standard ? remove(key) : writeOnOff(key, on);
}

void IniSection::remove(const std::string& key) const {
    WritePrivateProfileString(name_.c_str(), key.c_str(), nullptr, file_.c_str());
}

void IniSection::removeSection() const {
    WritePrivateProfileString(name_.c_str(), nullptr, nullptr, file_.c_str());
}

}  // namespace vantro
