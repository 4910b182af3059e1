#include "installer/install_script.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "shared/text.h"

namespace vantro::installer {
namespace {

// A longer name would not leave room for its folder in a path.
constexpr std::size_t kLongestName = 128;
// Each disk after the first is known by a marker file with a three-digit number.
constexpr int kMostDisks = 999;

bool IsComment(std::string_view line) {
    return !line.empty() && line.front() == '#';
}

std::optional<int> ParseNumber(std::string_view word) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

}  // namespace

int FindCategory(std::string_view name) {
    const auto found = std::find_if(kCategoryNames.begin(), kCategoryNames.end(),
                                    [&](std::string_view each) { return EqualsIgnoringCase(each, name); });
    return found == kCategoryNames.end() ? -1 : static_cast<int>(found - kCategoryNames.begin());
}

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name.size() > kLongestName || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) < ' ' ||
               std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos;
    });
}

std::variant<InstallScript, ScriptError> ParseInstallScript(std::string_view text) {
    InstallScript script;
    bool counted = false;
    for (std::string_view line : SplitWords(text, "\r\n")) {
        if (IsComment(line)) continue;
        std::vector<std::string> words = SplitWords(line, " \t");
        if (words.empty()) continue;
        if (!counted) {
            const std::optional<int> count = ParseNumber(words[0]);
            if (!count) return ScriptError::NoDiskCount;
            if (*count < 1 || *count > kMostDisks) return ScriptError::BadDiskCount;
            script.disks.resize(static_cast<std::size_t>(*count));
            counted = true;
            continue;
        }
        if (words.size() < 4) return ScriptError::BadItem;
        const std::optional<int> disk = ParseNumber(words[0]);
        if (!disk || *disk < 1 || std::cmp_greater(*disk, script.disks.size()))
            return ScriptError::BadDiskNumber;
        const int category = FindCategory(words[1]);
        if (category < 0) return ScriptError::UnknownCategory;
        if (!IsPlainFileName(words[2]) || !IsPlainFileName(words[3])) return ScriptError::BadItem;
        script.disks[static_cast<std::size_t>(*disk - 1)].push_back({category, words[2], words[3]});
    }
    if (!counted) return ScriptError::NoDiskCount;
    return script;
}

}  // namespace vantro::installer
