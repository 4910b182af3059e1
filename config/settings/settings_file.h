// The settings file: a session's profile, the program-wide settings and the lists of profile names.
//
// The program-wide settings live in Settings() (shared/system_settings.h); Settings().settingsFile names
// the file that every routine here reads and writes. The switches of the administrator's section are in
// CurrentRestrictions() (shared/features.h). Both are filled by ReadProfileSettings(nullptr, {},
// ProfileSettingsMode::ProgramWide) at start-up, before anything else reads settings, and UpgradeSettings()
// follows it at once.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/profile_records.h"
#include "shared/session_type.h"

namespace vantro {

class Session;

// What a read or a write covers. The values are those that callers have always passed.
//   read:  ProgramWide, WindowInfo and GlobalOverrides only alone; All also copies the section name into
//          the profile's name and then does ProfileKeys. The logical colours that SystemColors names are
//          the colour code's to read (ReadSystemColors).
//   write: ProgramWide, ProfileKeys and WindowInfo as bits (so All writes those three); GlobalOverrides
//          only alone.
// A WindowInfo read fills the three records of the block and no more: the font code then gives an empty
// Current record the default font and makes the session's font from it. Before a WindowInfo write the
// font code stores the live placement into the Current record.
enum class ProfileSettingsMode : int {
    WindowInfo = 0x1,
    GlobalOverrides = 0x2,
    ProgramWide = 0x4,
    SystemColors = 0x8,
    ProfileKeys = 0x10,
    All = -1,
};

// "[Default]" in any case names the section "Default"; the reader and the writer also do this themselves.
std::string ProfileSection(std::string_view name);

// Session may be null for ProgramWide and GlobalOverrides. A requested type (Profile::requestedType) wins
// over the stored one and is cleared here. The profile is also published in the block (PublishProfile).
// The toolbar and the mouse actions are read only once the function texts are provided
// (shared/profile_keys.h).
void ReadProfileSettings(Session* session, std::string_view section, ProfileSettingsMode mode);

// Writes nothing at all while the feature "Saving Profiles" is disabled.
void WriteProfileSettings(Session* session, std::string_view section, ProfileSettingsMode mode);

// The names of a list key of the program-wide section (kProfileNamesKey and the others), upper-case,
// in their order. With a type, names whose section holds another "Session Terminal Type" are left out.
// The default profile comes back as "[Default]", and only when includeDefault is set.
std::vector<std::string> ProfileNameList(std::string_view listKey, bool includeDefault = false,
                                         std::optional<SessionType> type = std::nullopt);

// Fills a list box or combo box with ProfileNameList, sending addMessage (LB_ADDSTRING or CB_ADDSTRING)
// for each name, and returns the number of names; with control -1 it only counts them.
int FillProfileNameList(HWND dialog, int control, UINT addMessage, std::string_view listKey, bool showDefault,
                        std::optional<SessionType> type = std::nullopt);

// Removes the name from the list and, with append, adds it at the end ("[Default]" as "Default").
void UpdateProfileNameList(std::string_view listKey, std::string_view name, bool append);

// Brings a file of an older release up to the present layout, step by step after its "Version".
void UpgradeSettings();

}  // namespace vantro
