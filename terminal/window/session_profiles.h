// The reads and writes of the settings file that starting and closing a session make.
#pragma once

#include <optional>
#include <string_view>

#include "engine/session.h"

namespace vantro {

// The whole profile. A requested type wins over the one stored with it.
void ReadSessionProfile(Session& session, std::string_view name, std::optional<SessionType> requestedType);
void ReadSessionWindowInfo(Session& session);
// The profile and the window's size and font, as far as the profile asks for them to be kept.
void SaveSessionSettingsOnClose(Session& session);
void WriteSystemSettings();

}  // namespace vantro
