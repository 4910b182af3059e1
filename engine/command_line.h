// What the emulator's command line asks for: "/Automation", or a host and a port, then switches.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shared/session_type.h"
#include "shared/system_settings.h"

namespace vantro {

inline constexpr std::string_view kOptionLetters = "aAcCdDh:H:iIp:P:s:S:tTuUvVwWxX135$!@|:&";
// The longest host text and profile list that a start request can carry.
inline constexpr std::size_t kMaxHostText = 255;
inline constexpr std::size_t kMaxProfileList = 63;

struct CommandLine {
    // Started by an automation client: no intro, nothing opened, no switches read.
    bool automationStart = false;
    std::string hostText;     // "host" or "host,port"
    std::string profileList;  // profile names separated by blanks or commas
    bool showIntro = true;
    bool openAutoConnectProfiles = true;
    bool unload = false;
    bool silentConnect = false;  // for the sessions of the command line's start records
    bool endIfRunning = false;
    bool use3dControls = true;

    // Program-wide settings that the switches change; see ApplyCommandLine.
    bool tracing = false;
    bool hexDumps = false;
    bool testMode = false;
    bool blockModeWithoutOurEor = false;
    bool automationEnabled = true;
    std::optional<SessionType> requestedType;
    std::string settingsFile;  // empty unless -s gave one
};

CommandLine ParseCommandLine(std::string_view text);

// Whether start-up shows the intro dialog.
bool ShowsIntro(const CommandLine& commandLine, const SystemSettings& settings);

enum class StartAction {
    StartRecords,         // the sessions that the command line named
    AutoConnectProfiles,  // the profiles with "Auto Connect" on, else the new-session dialog
    NewSessionDialog,     // for the session type of the switch, if any
    Nothing,              // an automation client decides
};
StartAction DecideStart(const CommandLine& commandLine, bool haveStartRecords);

// Tracing is only switched on by the program that runs the sessions, not by a second instance that hands
// its request over.
void ApplyCommandLine(const CommandLine& commandLine, SystemSettings& settings, bool firstInstance);

}  // namespace vantro
