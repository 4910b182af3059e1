// The window-and-font records of a profile, and the lists of section names in the program-wide section.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/session_control_block.h"

namespace vantro {

inline constexpr char kDefaultFace[] = "Vellum Terminal";

// The list keys of the program-wide section.
inline constexpr char kProfileNamesKey[] = "Profile Names";
inline constexpr char kKeyboardProfilesKey[] = "Keyboard Profiles";
inline constexpr char kVtKeyboardProfilesKey[] = "VT Keyboard Profiles";
inline constexpr char k5250KeyboardProfilesKey[] = "5250 Keyboard Profiles";
inline constexpr char kPoppadNamesKey[] = "Poppad Names";

// Three groups of eight numbers (the two working values of each placement are not kept), the weight,
// the italic flag and "$" with the face.
std::string FormatWinInfo(const WinInfoRecord& record);
// An empty record (weight 0) when the text holds none or an impossible font or window, or when the
// record was saved while a maximised window had another width than maximizedWidth.
WinInfoRecord ParseWinInfo(std::string_view text, int maximizedWidth);

// The names of a list value, upper-case.
std::vector<std::string> NameListEntries(std::string_view list);
// The list without the name and without the default profile; with append the name goes at the end.
std::string UpdatedNameList(std::string_view list, std::string_view name, bool append);

}  // namespace vantro
