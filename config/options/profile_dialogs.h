// The dialogs that name sections of the settings file: saving a session's profile (with its window
// layout, its short-name letter and a Program Manager item), choosing a name from a list, and naming or
// deleting an entry of any list of names.
#pragma once

#include <windows.h>

#include <string>

#include "engine/session.h"
#include "shared/ui_string_id.h"

namespace vantro {

struct NameListRequest {
    Session* session = nullptr;
    std::string listKey;        // a list of the program-wide section, such as "Profile Names"
    std::string chosen;         // the result
    std::string sectionSuffix;  // joined to a deleted name to give the section that goes with it
    bool showDefault = false;
    bool classFilter = false;  // only names stored for the session's terminal class
    UiStringId title{};
};

// "LOADPROF": true with the chosen name, false with it emptied.
bool ChooseName(HWND owner, NameListRequest& request);

// "SAVEPROF" for other lists: true with the typed name, upper-case, moved to the end of the list.
bool SaveName(HWND owner, NameListRequest& request);

// "SAVEPROF" for session profiles. Saves the profile, the session's own or a copy of it, under the typed
// name, which becomes its name; true when it saved.
bool SaveProfileDialog(HWND owner, Session& session, Profile& profile, UiStringId title);

// The menu command: the session's own profile, with the title of saving profiles.
void SaveSessionProfile(Session& session);

}  // namespace vantro
