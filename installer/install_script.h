// The distribution's "install.dat": how many disks there are, and on which disk each file lies, under
// which category and with which names. Reading it is a plain function of its text.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vantro::installer {

// The categories in their fixed order; a category is copied only once it has a destination.
inline constexpr std::array<std::string_view, 13> kCategoryNames = {
    "bin16",    "bin32", "binboth",   "system16",  "system32", "system", "devkit",
    "devkit32", "fonts", "english16", "english32", "samples",  "ole2",
};

// The index of a category in kCategoryNames, compared without regard to case; -1 for none.
int FindCategory(std::string_view name);

struct ScriptItem {
    int category = 0;
    std::string targetName;  // in the destination
    std::string sourceName;  // on the disk
};

struct InstallScript {
    // The items of each disk in file order; disk n is disks[n - 1].
    std::vector<std::vector<ScriptItem>> disks;
};

// The numbers that the distribution error message shows.
enum class ScriptError {
    CannotOpen = 0,
    NoDiskCount = 1,
    BadDiskCount = 2,
    BadDiskNumber = 3,
    UnknownCategory = 4,
    // A line that does not hold four items, or a name that is no plain file name.
    BadItem = 5,
    UnknownDestination = 99,
};

// A name that stays in its folder: no drive, no folder part, not "." or "..", printable, and short enough
// for a path.
bool IsPlainFileName(std::string_view name);

std::variant<InstallScript, ScriptError> ParseInstallScript(std::string_view text);

}  // namespace vantro::installer
