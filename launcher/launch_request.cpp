#include "launcher/launch_request.h"

#include <windows.h>

#include <optional>

#include "shared/option_scanner.h"
#include "shared/text.h"

namespace vantro {
namespace {

// The emulator's option letters: the launcher reads -h and -p and passes over the rest.
constexpr std::string_view kLetters = "aAcCdDh:H:iIp:P:s:S:tTuUvVwWxX135$!@|:&";

}  // namespace

char ShowLetter(int showCommand) {
    switch (showCommand) {
        case SW_HIDE: return 'H';
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE: return 'I';
        case SW_SHOWMAXIMIZED: return 'M';
        default: return 'N';
    }
}

void SplitHostPort(std::string_view text, std::string& host, std::string& port) {
    host = NextToken(text, kWordDelimiters);
    const std::string_view next = NextToken(text, kWordDelimiters);
    port = ParseInt(next) != 0 ? std::string(next) : std::string();
}

LaunchRequest ParseLaunchCommandLine(std::string_view commandLine, char show) {
    LaunchRequest request;
    request.show = show;
    std::string_view rest = commandLine;
    const HostWords words = TakeHostWords(rest);
    std::string port = words.port;
    std::string hostText = words.host;
    request.named = !words.host.empty();

    // An unknown switch is passed over like a known one: only the end of the text ends the scan.
    while (true) {
        const std::size_t dash = rest.find('-');
        if (dash == std::string_view::npos || dash + 1 >= rest.size()) break;
        const std::optional<Option> option = ScanOption(rest, kLetters);
        if (!option) continue;
        if (option->letter == 'h' || option->letter == 'H') {
            hostText = option->argument;
            request.named = true;
        } else if (option->letter == 'p' || option->letter == 'P') {
            request.profile = option->argument;
            request.named = true;
        }
    }

    std::string inner;
    SplitHostPort(hostText, request.host, inner);
    if (!inner.empty()) port = inner;
    request.port = ParseInt(port) != 0 ? std::to_string(ParseInt(port)) : std::string();
    return request;
}

std::string LaunchExecute(const LaunchRequest& request, const LauncherVariant& variant) {
    if (!request.named)
        return Format("[Inst Start Dlg(%.*s)]", static_cast<int>(variant.typeText.size()),
                      variant.typeText.data());
    return Format("[Start Session(%s,%s,%s,%c,%c)]", request.profile.c_str(), request.host.c_str(),
                  request.port.c_str(), request.show, variant.typeLetter);
}

std::string EmulatorParameters(std::string_view commandLine, const LauncherVariant& variant) {
    return std::string(commandLine) + " -A -" + variant.typeLetter;
}

}  // namespace vantro
