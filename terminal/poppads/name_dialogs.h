// Choosing a name from a list of the program-wide section, and naming an entry to save under.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "shared/ui_string_id.h"

namespace vantro {

struct NameList {
    const char* listKey;             // in System.Settings
    std::string_view sectionSuffix;  // the entry's section is its name and this; deleted with the name
    UiStringId title;
};

// The chosen name, or nothing when cancelled.
std::optional<std::string> ChooseListedName(HWND owner, const NameList& list);
// An upper-case name that has been put at the end of the list, or nothing when cancelled.
std::optional<std::string> AskNameToSave(HWND owner, const NameList& list, std::string_view current);

}  // namespace vantro
