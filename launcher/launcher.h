// The launcher program: hands its request to a running emulator over DDE, or starts the emulator.
#pragma once

#include <windows.h>

#include <string_view>

#include "launcher/launch_request.h"

namespace vantro {

// 0 on success: ends an old conversation and its names first.
int LauncherDdeConnect(std::string_view service, std::string_view topic);
// 0 when the server took the text, which goes with its terminating zero.
int LauncherDdeExecute(std::string_view text);
void LauncherDdeDisconnect();
// The client registration of the calls above; Connect registers it when needed.
void LauncherDdeUninitialize();

// True when the setting (at most 31 characters; "Off" or "On" by the index when absent) is "On".
bool ReadEnableFlag(std::string_view section, std::string_view key, int defaultIndex, std::string_view file);

// The program's exit code.
int LauncherMain(const LauncherVariant& variant, std::string_view commandLine, int showCommand);

}  // namespace vantro
