// Brings a settings file of an older release up to the present layout.
#pragma once

#include "shared/profile_store.h"

namespace vantro {

inline constexpr int kSettingsVersion = 4000;

// Each step records its own version before it changes anything, so that an upgrade that is cut short
// goes on with the next step at the next start. The step that rewrites mouse actions waits for the
// function texts (ProvideFunctionTexts), and the steps behind it with it.
void UpgradeSettingsFile(SettingsStore& store);

}  // namespace vantro
