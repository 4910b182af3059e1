#include <vector>

#include "config/dde/dde_server.h"
#include "engine/dde/short_name.h"
#include "engine/session_table.h"
#include "shared/system_settings.h"
#include "shared/text.h"
#include "shared/win32/settings_snapshot.h"

namespace vantro {

char AssignShortName(Session& session, std::string_view profileName) {
    std::vector<ShortNameHolder> others;
    for (Session* other : AllSessions()) {
        if (other == &session) continue;
        char& letter = other->block().identity.shortName[0];
        if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
        others.push_back({letter, other->profile.name});
    }
    SettingsSnapshot file(Settings().settingsFile);
    const SettingsSection letters(file, "EHLLAPI.Settings");
    return ChooseShortName(
        session.number(), profileName, others,
        [&](char letter) { return letters.text(std::string(1, letter)); }, MaximumSessions());
}

}  // namespace vantro
