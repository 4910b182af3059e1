// An outside automation client waits on a session that closes under it. Each test program runs in a
// Wine prefix of its own: there, a class object of a program that was ended stays registered.
#include <gmock/gmock.h>

#include "tests/system/automation_client.h"

namespace vantro::system_test {
namespace {

// A session that closes while a client waits on it ends the wait, and its object then finds no
// session; the program and the other session go on.
TEST(AutomationWait, EndsWhenTheSessionClosesUnderIt) {
    LoopbackHost silent;
    test::PracticeServer practice;
    ASSERT_TRUE(practice.listening());
    practice.serveInBackground();
    WriteSettingsFile(
        Format("[System.Settings]\r\nSkip Intro Dialog=On\r\n"
               "[Silent]\r\nSession Terminal Type=1\r\nGateway Name=127.0.0.1\r\nIP Port=%i\r\n"
               "[Practice]\r\nSession Terminal Type=1\r\nGateway Name=127.0.0.1\r\nIP Port=%i\r\n",
               silent.port(), practice.port()));
    std::optional<Program> program;
    StartForClients(program);
    Script script("wait", std::string(kScriptHelpers) + R"vbs(
Dim waiting, other
app.StartSession "Practice"
Set other = app.Hosts(0)
pauses = 0
Do Until other.IsConnected
    If Not Pause() Then
        Say "no session"
        WScript.Quit 1
    End If
Loop
app.StartSession "Silent"
Set waiting = app.Hosts(1)
Say "waited=" & waiting.WaitIdle(300)
Say "after=" & waiting.Rows & " " & waiting.Keys("x")
Say "other=" & other.Rows
)vbs");
    // The host never sends a screen, so the client waits for it.
    ASSERT_TRUE(silent.accept());
    SharedSessionBlock block(1);
    ASSERT_TRUE(block.waitUntilOpen());
    Sleep(500);
    PostMessage(static_cast<HWND>(LongToHandle(block.int32At(16))), WM_CLOSE, 0, 0);
    EXPECT_THAT(script.finish(), testing::ElementsAre("waited=1", "after=0 99", "other=24"));
    EXPECT_TRUE(program->running());
}

}  // namespace
}  // namespace vantro::system_test
