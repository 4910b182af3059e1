#include "engine/command_line.h"

#include <cctype>

#include "shared/option_scanner.h"
#include "shared/text.h"

namespace vantro {
namespace {

constexpr std::string_view kAutomationWord = "/Automation";

// A name cut in two would start a profile that nobody asked for, so a list that is too long loses the
// names that do not fit whole.
std::string BoundProfileList(std::string_view list) {
    if (list.size() <= kMaxProfileList) return std::string(list);
    std::size_t end = kMaxProfileList;
    if (kListDelimiters.find(list[end]) == std::string_view::npos) {
        const std::size_t delimiter = list.substr(0, end).find_last_of(kListDelimiters);
        end = delimiter == std::string_view::npos ? 0 : delimiter;
    }
    const std::string_view kept = list.substr(0, end);
    return std::string(kept.substr(0, kept.find_last_not_of(kListDelimiters) + 1));
}

void TakeSwitch(CommandLine& line, const Option& option) {
    switch (std::tolower(static_cast<unsigned char>(option.letter))) {
        case 'a': line.showIntro = false; break;
        case 'c': line.tracing = true; break;
        case 'd':
            line.tracing = true;
            line.hexDumps = true;
            break;
        case 'h':
            line.hostText = option.argument;
            if (line.profileList.empty()) line.profileList = kDefaultSection;
            break;
        case 'i': line.openAutoConnectProfiles = false; break;
        case 'p':
        case '|': line.profileList = BoundProfileList(option.argument); break;
        case 's': line.settingsFile = option.argument; break;
        case 't': line.testMode = true; break;
        case 'u': line.unload = true; break;
        case '3': line.requestedType = SessionType::Terminal3270; break;
        case '5': line.requestedType = SessionType::Terminal5250; break;
        case 'v': line.requestedType = SessionType::TerminalTelnet; break;
        case 'w': line.automationEnabled = false; break;
        case '$': line.use3dControls = false; break;
        case '@': line.blockModeWithoutOurEor = true; break;
        case '&': line.silentConnect = true; break;
        case '1': line.endIfRunning = true; break;
        default: break;  // -x and -! are accepted and change nothing
    }
}

}  // namespace

CommandLine ParseCommandLine(std::string_view text) {
    CommandLine line;
    std::string_view first = text;
    if (EqualsIgnoringCase(NextToken(first, kWordDelimiters), kAutomationWord)) {
        line.automationStart = true;
        line.showIntro = false;
        line.openAutoConnectProfiles = false;
        return line;
    }

    // The switches are looked for behind the host and the port only: a "-" inside a host name such as
    // "mvs-test" is no switch.
    std::string_view rest = text;
    const HostWords words = TakeHostWords(rest);
    if (!words.host.empty()) {
        line.hostText = words.port.empty() ? words.host : words.host + ',' + words.port;
        line.hostText.resize(std::min(line.hostText.size(), kMaxHostText));
        line.profileList = kDefaultSection;
        line.showIntro = false;
    }
    while (const std::optional<Option> option = ScanOption(rest, kOptionLetters)) TakeSwitch(line, *option);
    return line;
}

bool ShowsIntro(const CommandLine& line, const SystemSettings& settings) {
    return line.showIntro && !settings.skipIntroDialog;
}

StartAction DecideStart(const CommandLine& line, bool haveStartRecords) {
    if (haveStartRecords) return StartAction::StartRecords;
    if (line.openAutoConnectProfiles && !line.requestedType) return StartAction::AutoConnectProfiles;
    if (line.automationStart) return StartAction::Nothing;
    return StartAction::NewSessionDialog;
}

void ApplyCommandLine(const CommandLine& line, SystemSettings& settings, bool firstInstance) {
    if (firstInstance) {
        settings.tracing = settings.tracing || line.tracing;
        settings.hexDumps = settings.hexDumps || line.hexDumps;
    }
    if (!line.settingsFile.empty()) settings.settingsFile = line.settingsFile;
    settings.testMode = line.testMode;
    settings.blockModeWithoutOurEor = line.blockModeWithoutOurEor;
    settings.automationEnabled = line.automationEnabled;
    settings.requestedType = line.requestedType;
}

}  // namespace vantro
