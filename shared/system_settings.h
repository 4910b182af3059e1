// The program-wide settings, from the settings file and from the command line.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "shared/profile.h"

namespace vantro {

inline constexpr char kApplicationTitle[] = "TN3270 and TN5250 Application";
inline constexpr char kSystemSection[] = "System.Settings";
// The settings file that the emulator, its launchers and the installer share, unless -s names another.
inline constexpr char kSettingsFileName[] = "VANTRO.INI";

enum class AlaHostSystem { Notis = 432, Dobis = 433 };

struct SystemSettings {
    std::string settingsFile = kSettingsFileName;

    bool autoSave = false;
    bool showTooltips = true;
    bool largeToolbar = false;
    bool skipIntroDialog = false;
    bool promptOnClose = true;
    bool queryShutdown = false;
    bool captureOia = true;
    bool allowNumLockMaps = true;
    bool displayFieldInfo = true;
    bool displayHostAddress = true;
    bool displayMenu = true;
    bool ibm5250Display = true;
    bool earlyConnect = false;
    bool traceMessages = false;
    bool ddeServer = true;
    std::string ddeServerName = kProgramWord;
    AlaHostSystem alaHostSystem = AlaHostSystem::Notis;
    std::chrono::seconds typeAheadTimeout{45};
    int maximumSessions = kMaxSessions;
    int attentionFormat = 2;
    int maxReceiveSize = 4096;
    bool allowErrorRestart = false;
    std::string language;  // the name of the global national table
    std::string printScreenFont = "Courier New";
    int printerFontSize = 12;                     // points
    std::string printerFont = "Times New Roman";  // of the key list

    // From the command line
    bool tracing = false;
    bool hexDumps = false;
    bool testMode = false;
    bool blockModeWithoutOurEor = false;
    bool automationEnabled = true;
    std::optional<SessionType> requestedType;

    // Set through automation: no session shows connect or socket errors.
    bool silentConnect = false;
};

SystemSettings& Settings();

}  // namespace vantro
