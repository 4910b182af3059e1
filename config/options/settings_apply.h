// Taking the settings of the options dialog into a session: only what the dialog changed reaches the
// session, so that what the host or the keyboard changed meanwhile stays, and a change that sizes the
// screen waits for the routine that lays out the screen at the next connect.
#pragma once

#include "config/options/options_pages.h"
#include "engine/session.h"

namespace vantro {

// Copies into `live` each setting whose value differs between `before` and `after`.
void MergeChangedSettings(Profile& live, const Profile& before, const Profile& after);

struct AppliedOptions {
    const Profile& before;  // the session's settings when the dialog opened
    const Profile& after;   // the dialog's copy
    VtLiveModes modesBefore;
    VtLiveModes modesAfter;
};

// Merges the settings and brings the window, the key maps, the scrollback and the VT terminal in line.
void ApplyOptions(Session& session, const AppliedOptions& options);

// Reads a profile of the settings file into a copy, as the session's reader would for the session.
Profile ReadProfileCopy(const Session& session, std::string_view section);
// Writes the copy's profile keys under the section; nothing while saving profiles is disabled.
void WriteProfileCopy(const Session& session, const Profile& profile, std::string_view section);

}  // namespace vantro
