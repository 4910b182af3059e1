// What a launcher asks of the emulator: read from its command line, and written as the DDE execute that a
// running emulator takes or as the command line that starts one.
#pragma once

#include <string>
#include <string_view>

namespace vantro {

// What tells the two launchers apart.
struct LauncherVariant {
    char typeLetter;
    std::string_view typeText;
    std::string_view enableKey;  // in "Disable.Settings"
    std::string_view programFile;
};

inline constexpr LauncherVariant kLauncher3270{'3', "3270", "Enable 3270", "VANTRO32.EXE"};
inline constexpr LauncherVariant kLauncher5250{'5', "5250", "Enable 5250", "VANTRO16.EXE"};

inline constexpr char kLauncherSettingsFile[] = "VANTRO.INI";
inline constexpr char kLauncherService[] = "VANTRO";
inline constexpr char kLauncherTitle[] = "TN3270 and TN5250 Application";

struct LaunchRequest {
    std::string profile = "Default";
    std::string host;
    std::string port;  // decimal, empty for none
    char show = 'N';
    // A host or a profile was named.
    bool named = false;
};

// "H" hidden, "I" minimised, "M" maximised, "N" for any other show command.
char ShowLetter(int showCommand);

// The host is the first word up to a blank, tab, comma or colon; the port is the next word when it is a
// number other than 0, else empty.
void SplitHostPort(std::string_view text, std::string& host, std::string& port);

// [host [port]] and the switches -h host and -p profile; the emulator's other switches and unknown ones
// are passed over.
LaunchRequest ParseLaunchCommandLine(std::string_view commandLine, char show);

// "[Start Session(...)]" for a named request, else "[Inst Start Dlg(type)]".
std::string LaunchExecute(const LaunchRequest& request, const LauncherVariant& variant);

// The emulator's parameters: the launcher's whole command line, then " -A -" and the type letter.
std::string EmulatorParameters(std::string_view commandLine, const LauncherVariant& variant);

}  // namespace vantro
