#include "shared/poppads.h"

#include <algorithm>

#include "shared/key_functions.h"
#include "shared/text.h"

namespace vantro {
namespace {

constexpr char kEntriesKey[] = "Entries";
constexpr char kWidthKey[] = "Poppad Width";
constexpr char kXKey[] = "Poppad X";
constexpr char kYKey[] = "Poppad Y";
constexpr std::size_t kLongestEntry = 167;

std::string EntryKey(int index) {
    return "Entry-" + std::to_string(index);
}

}  // namespace

std::vector<PoppadEntry> DefaultPoppadEntries() {
    using enum FunctionCode;
    return {{Pf1, "PF1"}, {Pf2, "PF2"}, {Pf3, "PF3"}, {Pf4, "PF4"},   {Pf5, "PF5"},   {Pf6, "PF6"},
            {Pf7, "PF7"}, {Pf8, "PF8"}, {Pf9, "PF9"}, {Pf10, "PF10"}, {Pf11, "PF11"}, {Pf12, "PF12"},
            {Pa1, "PA1"}, {Pa2, "PA2"}, {Pa3, "PA3"}, {Clear, "CLR"}};
}

bool IsDefaultPoppad(std::string_view name) {
    return EqualsIgnoringCase(name, kDefaultPoppadName);
}

std::string PoppadSectionName(std::string_view name) {
    return std::string(name) + ".Poppad";
}

PoppadLabelProblem CheckPoppadLabel(std::string_view label) {
    if (!StringHasText(label)) return PoppadLabelProblem::Empty;
    if (label.find(',') != std::string_view::npos) return PoppadLabelProblem::HasComma;
    return PoppadLabelProblem::None;
}

std::vector<PoppadEntry> ReadPoppadEntries(const SettingsSection& section) {
    std::vector<PoppadEntry> entries;
    const int count = section.number(kEntriesKey, 0);
    for (int i = 0; i < count; ++i) {
        const std::string value = section.text(EntryKey(i), {}, kLongestEntry);
        const std::size_t comma = value.find(',');
        if (comma == std::string::npos || comma == 0) continue;
        const FunctionCode code = ParseFunctionCode(std::nullopt, std::string_view(value).substr(comma + 1));
        if (code == FunctionCode::None) continue;
        entries.push_back({code, value.substr(0, std::min(comma, kPoppadLabelLength))});
    }
    return entries;
}

PoppadPlacement ReadPoppadPlacement(const SettingsSection& section) {
    const PoppadPlacement standard;
    return {section.number(kWidthKey, standard.columns), section.number(kXKey, standard.x),
            section.number(kYKey, standard.y)};
}

void WritePoppadPlacement(const SettingsSection& section, const PoppadPlacement& placement) {
    section.write(kXKey, placement.x);
    section.write(kYKey, placement.y);
    section.write(kWidthKey, placement.columns);
}

void WritePoppad(const SettingsSection& section, std::span<const PoppadEntry> entries) {
    std::vector<std::pair<const char*, std::string>> kept;
    for (const char* key : {kWidthKey, kXKey, kYKey}) {
        if (std::optional<std::string> value = section.find(key)) kept.emplace_back(key, std::move(*value));
    }
    section.removeSection();
    section.write(kEntriesKey, static_cast<int>(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        section.write(EntryKey(static_cast<int>(i)),
                      entries[i].label + "," +
                          FormatFunctionCode(std::nullopt, entries[i].code, ActionTextForm::Short));
    }
    for (const auto& [key, value] : kept) section.write(key, value);
}

PoppadPlacement FitPoppadPlacement(PoppadPlacement placement, int entryCount, int screenWidth,
                                   int screenHeight) {
    if (placement.x >= screenWidth) placement.x = 0;
    if (placement.y >= screenHeight) placement.y = 0;
    placement.columns = std::clamp(placement.columns, 1, std::max(entryCount, 1));
    return placement;
}

}  // namespace vantro
