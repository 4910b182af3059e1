// Poppads as the settings file keeps them: the built-in one of host keys, and named ones in sections
// "%s.Poppad" of labelled function entries with the poppad's width and position.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/function_code.h"
#include "shared/profile_store.h"

namespace vantro {

inline constexpr std::size_t kPoppadLabelLength = 31;
inline constexpr int kPoppadSlotCount = 5;
inline constexpr char kDefaultPoppadName[] = "Default";
inline constexpr char kActivePoppadsKey[] = "Active Poppads";

struct PoppadEntry {
    FunctionCode code = FunctionCode::None;
    std::string label;
    bool operator==(const PoppadEntry&) const = default;
};

// Columns, and the screen position of the window.
struct PoppadPlacement {
    int columns = 8;
    int x = 20;
    int y = 20;
    bool operator==(const PoppadPlacement&) const = default;
};

std::vector<PoppadEntry> DefaultPoppadEntries();
bool IsDefaultPoppad(std::string_view name);
std::string PoppadSectionName(std::string_view name);

// Why a label cannot be stored: the comma ends the label in the settings file.
enum class PoppadLabelProblem { None, Empty, HasComma };
PoppadLabelProblem CheckPoppadLabel(std::string_view label);

// The entries of a section; those without a label or with an action that names nothing are left out.
std::vector<PoppadEntry> ReadPoppadEntries(const SettingsSection& section);
// For the built-in poppad the program-wide section holds it.
PoppadPlacement ReadPoppadPlacement(const SettingsSection& section);
void WritePoppadPlacement(const SettingsSection& section, const PoppadPlacement& placement);
// Replaces the section's entries; the width and position that it held stay.
void WritePoppad(const SettingsSection& section, std::span<const PoppadEntry> entries);

// An x or y off the screen becomes 0, and the columns are no more than the entries.
PoppadPlacement FitPoppadPlacement(PoppadPlacement placement, int entryCount, int screenWidth,
                                   int screenHeight);
inline int PoppadRows(int entryCount, int columns) {
    return columns > 0 ? (entryCount + columns - 1) / columns : 0;
}

}  // namespace vantro
