#include "launcher/launcher.h"

#include <ddeml.h>
#include <shellapi.h>

#include <string>

#include "shared/text.h"
#include "shared/win32/files.h"
#include "shared/win32/ini_section.h"

namespace vantro {
namespace {

constexpr DWORD kExecuteLimit = 1'000;
constexpr std::size_t kLongestEnableValue = 31;
constexpr std::size_t kLongestAutoStartName = 255;

// A launcher holds one conversation at most and answers nothing that a server sends.
struct LauncherClient {
    DWORD instance = 0;
    HSZ service = nullptr;
    HSZ topic = nullptr;
    HCONV conversation = nullptr;
};

LauncherClient client;

HDDEDATA CALLBACK AnswerNothing(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
    return nullptr;
}

void FreeName(HSZ& name) {
    if (name) DdeFreeStringHandle(client.instance, name);
    name = nullptr;
}

// Opens the program through the shell; false when it could not be started.
bool OpenProgram(const std::string& program, const std::string& parameters, int showCommand) {
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteA(nullptr, "open", program.c_str(), parameters.c_str(), nullptr, showCommand));
    return result > 32;
}

// The emulator is installed beside the launcher.
std::string BesideLauncher(std::string_view program) {
    return ProgramFolder() + std::string(program);
}

}  // namespace

int LauncherDdeConnect(std::string_view service, std::string_view topic) {
    LauncherDdeDisconnect();
    if (!client.instance &&
        DdeInitializeA(&client.instance, AnswerNothing, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) {
        client.instance = 0;
        return 1;
    }
    client.service = DdeCreateStringHandleA(client.instance, std::string(service).c_str(), CP_WINANSI);
    client.topic = DdeCreateStringHandleA(client.instance, std::string(topic).c_str(), CP_WINANSI);
    client.conversation = DdeConnect(client.instance, client.service, client.topic, nullptr);
    return client.conversation ? 0 : 1;
}

int LauncherDdeExecute(std::string_view text) {
    if (!client.conversation) return 1;
    std::string data(text);
    DWORD result = 0;
    const HDDEDATA done =
        DdeClientTransaction(reinterpret_cast<LPBYTE>(data.data()), static_cast<DWORD>(data.size() + 1),
                             client.conversation, nullptr, CF_TEXT, XTYP_EXECUTE, kExecuteLimit, &result);
    return done ? 0 : 1;
}

void LauncherDdeDisconnect() {
    if (client.conversation) DdeDisconnect(client.conversation);
    client.conversation = nullptr;
    FreeName(client.service);
    FreeName(client.topic);
}

void LauncherDdeUninitialize() {
    LauncherDdeDisconnect();
    if (client.instance) DdeUninitialize(client.instance);
    client.instance = 0;
}

bool ReadEnableFlag(std::string_view section, std::string_view key, int defaultIndex, std::string_view file) {
    const IniSection settings{std::string(file), std::string(section)};
    const std::string value = settings.text(key, defaultIndex ? "On" : "Off", kLongestEnableValue);
    return EqualsIgnoringCase(value, "On");
}

int LauncherMain(const LauncherVariant& variant, std::string_view commandLine, int showCommand) {
    const std::string kept(commandLine);
    const bool enabled = ReadEnableFlag("Disable.Settings", variant.enableKey, 1, kLauncherSettingsFile);
    const LaunchRequest request = ParseLaunchCommandLine(
        enabled ? std::string_view(kept) : std::string_view(), ShowLetter(showCommand));

    if (LauncherDdeConnect(kLauncherService, "System") == 0) {
        // A server that answers has the request, whatever it makes of it.
        LauncherDdeExecute(LaunchExecute(request, variant));
        LauncherDdeUninitialize();
        return 0;
    }
    LauncherDdeUninitialize();

    const std::string parameters = EmulatorParameters(kept, variant);
    const IniSection ehllapi{kLauncherSettingsFile, "EHLLAPI.Settings"};
    const std::string autoStart = ehllapi.text("Auto Start Name", variant.programFile, kLongestAutoStartName);
    if (!autoStart.empty() && OpenProgram(autoStart, parameters, showCommand)) return 0;
    if (OpenProgram(BesideLauncher(variant.programFile), parameters, showCommand)) return 0;

    const std::string text =
        Format("Unable to start %s using command \"%s\".", kLauncherTitle, autoStart.c_str());
    MessageBoxA(nullptr, text.c_str(), kLauncherTitle, MB_OK | MB_ICONSTOP);
    return 1;
}

}  // namespace vantro
