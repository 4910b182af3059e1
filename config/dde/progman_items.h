// Program Manager items that start a session of a saved profile through the session launcher, made over
// Program Manager's DDE interface.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/session.h"

namespace vantro {

// Program Manager's service and topic; a test may put a server of its own in its place.
inline constexpr char kProgmanService[] = "PROGMAN";

// The dialog "CREATEICON": the user picks or types a group, and the item goes into it.
void ShowCreateIconDialog(HWND owner, Session& session, std::string_view profileName);

// Program Manager's group names; none when it does not answer.
std::vector<std::string> ProgmanGroupNames(std::string_view service = kProgmanService);
// Fills the combo box with them.
void ListProgmanGroups(HWND dialog, int control);

// The executes of an item, for the launcher's path: the group's, then the item's. Nothing when the group
// or the profile name holds a character that would end its text in the command or add to it.
std::optional<std::vector<std::string>> ProgmanItemCommands(std::string_view launcherPath,
                                                            std::string_view profileName,
                                                            std::string_view group, bool groupExists);

// Shows or creates the group and adds the item; false when Program Manager does not answer or the names
// cannot be sent.
bool ProgmanAddProfileItem(Session& session, std::string_view profileName, std::string_view group,
                           std::string_view service = kProgmanService);

}  // namespace vantro
