#include "shared/win32/settings_snapshot.h"

#include <windows.h>

#include <algorithm>

#include "shared/text.h"

namespace vantro {
namespace {

constexpr DWORD kFirstSectionBuffer = 16 * 1024;
// Far beyond any section this program writes; a larger one is read key by key.
constexpr DWORD kLargestSectionBuffer = 4 * 1024 * 1024;

std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// As the key reader gives a value back: blanks and one pair of equal quotes at the ends go.
std::string_view StoredValue(std::string_view text) {
    text = TrimBlanks(text);
    if (text.size() > 1 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
        text = text.substr(1, text.size() - 2);
    return text;
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The section's lines, each "key=value" or a key alone, each ended by a zero; nothing when the section
// is too large to take at once.
std::optional<std::string> ReadSectionLines(const std::string& section, const std::string& path) {
    std::string lines(kFirstSectionBuffer, '\0');
    for (;;) {
        const DWORD length = GetPrivateProfileSection(section.c_str(), lines.data(),
                                                      static_cast<DWORD>(lines.size()), path.c_str());
        // A section that does not fit comes back cut, two short of the buffer.
        if (length + 2 < lines.size()) return lines.substr(0, length);
        if (lines.size() >= kLargestSectionBuffer) return std::nullopt;
        lines.resize(lines.size() * 4);
    }
}

}  // namespace

const SettingsSnapshot::Section& SettingsSnapshot::sectionOf(std::string_view name) const {
    if (const auto found = sections_.find(name); found != sections_.end()) return found->second;
    Section& section = sections_[std::string(name)];
    const std::optional<std::string> lines = ReadSectionLines(std::string(name), file_.path());
    if (!lines) return section;
    section.whole = true;
    for (std::string_view rest = *lines; !rest.empty();) {
        const std::string_view line = rest.substr(0, rest.find('\0'));
        rest.remove_prefix(std::min(rest.size(), line.size() + 1));
        // A line without a value reads as no key at all.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view key = TrimBlanks(line.substr(0, equals));
        if (!key.empty()) section.keys.emplace_back(key, StoredValue(line.substr(equals + 1)));
    }
    return section;
}

std::optional<std::string> SettingsSnapshot::read(std::string_view name, std::string_view key) const {
    const Section& section = sectionOf(name);
    // Case beyond ASCII is the system's to judge, and comment lines, which a whole section leaves out.
    if (!section.whole || !IsAscii(key) || TrimBlanks(key).starts_with(';')) return file_.read(name, key);
    const std::string_view wanted = TrimBlanks(key);
    const auto found = std::find_if(section.keys.begin(), section.keys.end(), [wanted](const auto& entry) {
        return EqualsIgnoringCase(entry.first, wanted);
    });
    if (found == section.keys.end()) return std::nullopt;
    return found->second;
}

bool SettingsSnapshot::hasSection(std::string_view name) const {
    const Section& section = sectionOf(name);
    return section.whole ? !section.keys.empty() : file_.hasSection(name);
}

void SettingsSnapshot::write(std::string_view section, std::string_view key, std::string_view text) {
    sections_.erase(std::string(section));
    file_.write(section, key, text);
}

void SettingsSnapshot::remove(std::string_view section, std::string_view key) {
    sections_.erase(std::string(section));
    file_.remove(section, key);
}

void SettingsSnapshot::removeSection(std::string_view section) {
    sections_.erase(std::string(section));
    file_.removeSection(section);
}

}  // namespace vantro
