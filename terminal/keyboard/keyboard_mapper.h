// The keyboard mapper: binds functions to the keys of a keyboard picture, one shift state at a time,
// lists all bindings, and saves the map as a named keyboard profile.
#pragma once

#include <windows.h>

#include "engine/session.h"
#include "shared/key_map.h"

namespace vantro {

void ShowKeyboardMapper(Session& session);

// Whether both maps hold the same bindings in the same order in all five states.
bool SameKeyMaps(const KeyMap& a, const KeyMap& b);

// The character that the key types in the shift state under the current keyboard layout; 0 when none.
int CharForKey(KeyCode key, ShiftState shift);

// Offers to reload the key map of the other open sessions that use the same keyboard profile.
void ReloadSharedKeyMaps(Session& session, HWND owner);

}  // namespace vantro
