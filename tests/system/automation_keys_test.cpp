// An outside automation client types on a VT session in the notation that the macro recorder writes.
#include <gmock/gmock.h>

#include "tests/system/automation_client.h"

namespace vantro::system_test {
namespace {

// Keys on a VT session types the recorder's notation of what was typed there.
TEST(AutomationKeys, OnAVtSessionTypeTheNotationOfTheRecorder) {
    LoopbackHost host;
    WriteSettingsFile(
        Format("[System.Settings]\r\nSkip Intro Dialog=On\r\n"
               "[Line]\r\nSession Terminal Type=2\r\nGateway Name=127.0.0.1\r\nIP Port=%i\r\n",
               host.port()));
    std::optional<Program> program;
    StartForClients(program);
    Script script("keys", std::string(kScriptHelpers) + R"vbs(
Dim host
app.StartSession "Line"
Set host = app.Hosts(0)
pauses = 0
Do Until host.IsConnected
    If Not Pause() Then
        Say "no session"
        WScript.Quit 1
    End If
Loop
Say "keys=" & host.Keys("ls -l^M")
)vbs");
    ASSERT_TRUE(host.accept());
    host.send("\r\nlogin: ");
    EXPECT_TRUE(host.expect("ls -l\r"));
    EXPECT_THAT(script.finish(), testing::ElementsAre("keys=0"));
}

}  // namespace
}  // namespace vantro::system_test
