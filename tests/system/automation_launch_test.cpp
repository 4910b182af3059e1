// A client that asks for "VANTRO.Application" while no emulator runs has one started with "/Automation",
// as the entries that the program made at an earlier run say.
#include <gmock/gmock.h>

#include "tests/system/automation_client.h"

namespace vantro::system_test {
namespace {

constexpr char kClassKey[] = "CLSID\\{D686594D-14EC-11CF-85D5-CA182533E812}";

std::string DefaultValue(const std::string& key) {
    char value[MAX_PATH * 2] = {};
    LONG size = sizeof value;
    return RegQueryValue(HKEY_CLASSES_ROOT, key.c_str(), value, &size) == ERROR_SUCCESS ? value : "";
}

// The hidden first window of the program, which it keeps until a session takes it over.
HWND FirstWindow(const Program& program) {
    for (HWND window = FindWindowEx(nullptr, nullptr, "TN3270 and TN5250 Application", nullptr); window;
         window = FindWindowEx(nullptr, window, "TN3270 and TN5250 Application", nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == program.processId()) return window;
    }
    return nullptr;
}

TEST(AutomationLaunch, AClientStartsTheProgramThatTheEntriesName) {
    WriteSettingsFile("[System.Settings]\r\nSkip Intro Dialog=On\r\n");
    std::optional<Program> earlier;
    StartForClients(earlier);
    EXPECT_EQ(DefaultValue("VANTRO.Application\\CLSID"), "{D686594D-14EC-11CF-85D5-CA182533E812}");
    EXPECT_EQ(DefaultValue(std::string(kClassKey) + "\\ProgID"), "VANTRO.Application");
    EXPECT_EQ(DefaultValue(std::string(kClassKey) + "\\LocalServer32"),
              "\"" + DistPath("VANTRO32.EXE") + "\" /Automation");
    // Ended as the user ends it, it withdraws its class object.
    PostMessage(FirstWindow(*earlier), WM_CLOSE, 0, 0);
    ASSERT_TRUE(earlier->waitForExit());

    EXPECT_THAT(RunScript("launch", std::string(kScriptHelpers) + "Say \"sessions=\" & app.Hosts.Count\n"),
                testing::ElementsAre("sessions=1"));
}

}  // namespace
}  // namespace vantro::system_test
