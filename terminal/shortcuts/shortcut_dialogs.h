// The dialogs that edit the quick-keys and the hotspots of a session's terminal class.
#pragma once

#include "engine/session.h"

namespace vantro {

void ShowQuickKeyDialog(Session& session);
void ShowHotspotDialog(Session& session);

}  // namespace vantro
