/*
 * Builds the texts that name a session to the user: the window title, joined from the parts its
 * profile switches on, and the entry in the Window menu.
 */
#include "engine/window_title.h"

#include <vector>

#include "shared/system_settings.h"
#include "shared/text.h"

namespace vantro {

std::string ComposeWindowTitle(const Session& session) {
    const Profile& profile = session.profile;
    // A session without a letter has a zero here; it becomes an empty string so that no NUL gets
    // into the title.
    const std::string letter = session.shortName() ? std::string(1, session.shortName()) : std::string();

    std::vector<std::string> parts;
    if (profile.titleProgramName) parts.emplace_back(kApplicationTitle);
    if (profile.titleShortName && !letter.empty()) parts.push_back(letter);
    if (profile.titleLongName) parts.push_back(profile.sessionName);
    if (profile.titleProfileName) parts.push_back(profile.name);
    // Rows come first: 24 rows of 80 columns show as [24x80].
    if (profile.titleDimensions) parts.push_back(Format("[%ix%i]", session.rows(), session.columns()));

    if (parts.empty()) return letter + " - " + profile.sessionName;
    return Join(parts, profile.titleSeparator ? " - " : " ");
}

std::string WindowMenuEntry(const Session& session, std::string_view text) {
    return Format("%c - %.*s", session.shortName(), static_cast<int>(text.size()), text.data());
}

}  // namespace vantro
