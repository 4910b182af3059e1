// Quick-keys and hotspots in the running program: their settings sections, playback, the auto-start
// quick-key and clicks on hotspots. The tables themselves are in shared/quick_keys.h and
// shared/hotspots.h.
#pragma once

#include <string_view>

#include "engine/session.h"
#include "shared/key_functions.h"

namespace vantro {

// The hotspot and quick-key tables of the three terminal classes from the profile "Default".
void InitHotspotsAndQuickKeys();
void FreeHotspotsAndQuickKeys();

void LoadQuickKeys(TerminalClass terminal, std::string_view profile);
void SaveQuickKeys(TerminalClass terminal, std::string_view profile);
void LoadHotspots(TerminalClass terminal, std::string_view profile);
void SaveHotspots(TerminalClass terminal, std::string_view profile);

// Plays a quick-key code on the session; an unknown name or definition plays nothing.
KeyResult PlayQuickKey(Session& session, FunctionCode code);

// Runs the profile's auto-start quick-key, once the session has first heard from its host.
void RunAutoMacro(Session& session);

// Runs the hotspot under a point of the terminal grid, in pixels. False when there is none.
bool ClickHotspot(Session& session, int x, int y);

}  // namespace vantro
