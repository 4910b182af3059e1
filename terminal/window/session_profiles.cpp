#include "terminal/window/session_profiles.h"

#include "config/settings/settings_file.h"

namespace vantro {

void ReadSessionProfile(Session& session, std::string_view name, std::optional<SessionType> requestedType) {
    session.profile.requestedType = requestedType;
    ReadProfileSettings(&session, name, ProfileSettingsMode::All);
}

void ReadSessionWindowInfo(Session& session) {
    ReadProfileSettings(&session, session.profile.name, ProfileSettingsMode::WindowInfo);
}

void SaveSessionSettingsOnClose(Session& session) {
    const std::string section = session.profile.name;
    if (session.profile.saveProfileOnClose)
        WriteProfileSettings(&session, section, ProfileSettingsMode::ProfileKeys);
    if (session.profile.saveFontInfoOnExit)
        WriteProfileSettings(&session, section, ProfileSettingsMode::WindowInfo);
}

void WriteSystemSettings() {
    WriteProfileSettings(nullptr, {}, ProfileSettingsMode::ProgramWide);
}

}  // namespace vantro
