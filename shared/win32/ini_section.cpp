#include "shared/win32/ini_section.h"

#include <windows.h>

#include "shared/text.h"

namespace vantro {
namespace {

constexpr DWORD kLongestValue = 32767;
// A key is absent when the reader gives back both of two different defaults.
constexpr char kAbsent[] = "\x01";
constexpr char kAbsentToo[] = "\x02";

// Reading strips blanks and one pair of quotes from the ends of a value.
bool NeedsQuotes(std::string_view text) {
    if (text.empty()) return false;
    const bool quoted = text.size() > 1 && text.front() == text.back() && Contains("\"'", text.substr(0, 1));
    return quoted || text.front() == ' ' || text.back() == ' ' || text.front() == '\t' || text.back() == '\t';
}

std::string ReadValue(const std::string& section, const std::string& key, const char* fallback,
                      const std::string& path) {
    std::string value(256, '\0');
    for (;; value.resize(value.size() * 4)) {
        const DWORD length = GetPrivateProfileString(section.c_str(), key.c_str(), fallback, value.data(),
                                                     static_cast<DWORD>(value.size()), path.c_str());
        if (length + 1 < value.size() || value.size() > kLongestValue) return value.substr(0, length);
    }
}

}  // namespace

std::optional<std::string> IniFile::read(std::string_view section, std::string_view key) const {
    const std::string sectionName(section);
    const std::string keyName(key);
    std::string value = ReadValue(sectionName, keyName, kAbsent, path_);
    if (value == kAbsent && ReadValue(sectionName, keyName, kAbsentToo, path_) == kAbsentToo)
        return std::nullopt;
    return value;
}

bool IniFile::hasSection(std::string_view section) const {
    char keys[4];
    return GetPrivateProfileString(std::string(section).c_str(), nullptr, "", keys, sizeof keys,
                                   path_.c_str()) > 0;
}

void IniFile::write(std::string_view section, std::string_view key, std::string_view text) {
    // A line break would begin a key or a section of its own.
    const std::string line(text.substr(0, text.find_first_of("\r\n")));
    const std::string value = NeedsQuotes(line) ? '"' + line + '"' : line;
    WritePrivateProfileString(std::string(section).c_str(), std::string(key).c_str(), value.c_str(),
                              path_.c_str());
}

void IniFile::remove(std::string_view section, std::string_view key) {
    WritePrivateProfileString(std::string(section).c_str(), std::string(key).c_str(), nullptr, path_.c_str());
}

void IniFile::removeSection(std::string_view section) {
    WritePrivateProfileString(std::string(section).c_str(), nullptr, nullptr, path_.c_str());
}

}  // namespace vantro
