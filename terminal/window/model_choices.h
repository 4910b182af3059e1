// The terminal models that the new-session dialog offers for each type of session.
#pragma once

#include <span>

#include "shared/profile.h"

namespace vantro {

std::span<const char* const> ModelChoices(SessionType type);
// The entry that shows the profile's model.
int ModelChoiceIndex(const Profile& profile);
void ApplyModelChoice(Profile& profile, int index);

}  // namespace vantro
