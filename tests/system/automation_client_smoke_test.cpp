// An outside automation client, a script run by cscript in a process of its own, drives the running
// emulator through "VANTRO.Application": it starts a session against the practice host, waits for it,
// reads and fills fields, types, and closes the session; and it sets and reads back the configuration
// properties through the type library. The script says what it saw, a line for each thing.
#include <gmock/gmock.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "shared/text.h"
#include "tests/system/harness/harness.h"
#include "tests/system/practice_host/practice_server.h"

namespace vantro::system_test {
namespace {

using testing::HasSubstr;

auto Has(std::string_view line) {
    return testing::Contains(std::string(line));
}

constexpr Duration kScriptLimit = 90s;

std::string TemporaryPath(std::string_view name) {
    char folder[MAX_PATH];
    const DWORD length = GetTempPath(MAX_PATH, folder);
    return std::string(folder, length) + std::string(name);
}

bool ClassIsRegistered() {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, "VANTRO.Application\\CLSID", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// Runs the script with cscript and gives what it wrote, a line each, to the file that it is given.
std::vector<std::string> RunScript(std::string_view name, std::string_view source) {
    const std::string script = TemporaryPath(std::string(name) + ".vbs");
    const std::string output = TemporaryPath(std::string(name) + ".txt");
    std::string lines;
    for (const char character : source)
        lines += character == '\n' ? std::string("\r\n") : std::string(1, character);
    std::ofstream(script, std::ios::binary) << lines;

    DeleteFile(output.c_str());
    STARTUPINFO startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const std::string errors = TemporaryPath(std::string(name) + ".err");
    std::string commandLine =
        "cmd.exe /c cscript.exe //NoLogo \"" + script + "\" \"" + output + "\" > \"" + errors + "\" 2>&1";
    const bool started = CreateProcess(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                                       nullptr, nullptr, &startup, &process);
    EXPECT_TRUE(started) << "cscript did not start";
    if (!started) return {};
    const bool ended = WaitFor([&] { return WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; },
                               "the script to end", kScriptLimit);
    if (!ended) TerminateProcess(process.hProcess, 1);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    std::ifstream complaints(errors, std::ios::binary);
    EXPECT_EQ(exitCode, 0u) << std::string(std::istreambuf_iterator<char>(complaints), {});

    std::ifstream written(output, std::ios::binary);
    std::vector<std::string> said;
    for (std::string line; std::getline(written, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        said.push_back(line);
    }
    return said;
}

// The script's helpers: Say writes a line, Pause waits a tenth of a second and tells when 15 seconds
// have gone by in all. Wine's script host has neither Eval nor WScript.Sleep.
constexpr char kScriptHelpers[] = R"vbs(Option Explicit
Dim app, files
Set files = CreateObject("Scripting.FileSystemObject")
' Each line is written at once, so that what was said before a failure stays.
Sub Say(text)
    Dim output
    Set output = files.OpenTextFile(WScript.Arguments(0), 8, True)
    output.WriteLine text
    output.Close
End Sub
Dim pauses
Function Pause()
    Dim start
    start = Timer
    Do While Timer >= start And Timer < start + 0.1
    Loop
    pauses = pauses + 1
    Pause = pauses < 150
End Function
Set app = CreateObject("VANTRO.Application")
)vbs";

class AutomationClient : public testing::Test {
protected:
    void SetUp() override {
        // The practice host serves one terminal at a time.
        ASSERT_TRUE(host_.listening() && second_.listening());
        host_.serveInBackground();
        second_.serveInBackground();
        WriteSettingsFile(
            Format("[System.Settings]\r\nSkip Intro Dialog=On\r\n"
                   "[Practice]\r\nSession Terminal Type=1\r\nGateway Name=127.0.0.1\r\nIP Port=%i\r\n"
                   "[Second]\r\nSession Terminal Type=1\r\nGateway Name=127.0.0.1\r\nIP Port=%i\r\n",
                   host_.port(), second_.port()));
        program_.emplace(DistPath("VANTRO32.EXE"), "/Automation");
        ASSERT_TRUE(WaitFor(ClassIsRegistered, "the program to register its class"));
        // The class object is registered right behind the registry entries.
        Sleep(500);
    }

    test::PracticeServer host_;
    test::PracticeServer second_;
    std::optional<Program> program_;
};

TEST_F(AutomationClient, StartsASessionReadsAndFillsItsFieldsTypesAndClosesIt) {
    const std::vector<std::string> lines = RunScript("session", std::string(kScriptHelpers) + R"vbs(
Dim host, other, h, field, enumerated, inputs, userid, password
' Two sessions, so that the program goes on when the first closes.
app.StartSession "Practice"
app.StartSession "Second"
Function Connected()
    Dim count
    count = 0
    For Each h In app.Hosts
        If h.IsConnected Then count = count + 1
    Next
    Connected = False
    If count = 2 Then Connected = True
End Function
pauses = 0
Do Until Connected()
    If Not Pause() Then
        Say "no sessions"
        WScript.Quit 1
    End If
Loop
Set host = app.Hosts(0)
Set other = app.Hosts(1)
Say "idle=" & host.WaitIdle(300)
Say "rows=" & host.Rows & " columns=" & host.Columns & " mode=" & host.TerminalMode
Say "title=" & Trim(host.Row(1))
enumerated = 0
inputs = 0
For Each field In host.Fields
    enumerated = enumerated + 1
    If Not field.IsProtected Then
        inputs = inputs + 1
        If inputs = 1 Then Set userid = field
        If inputs = 2 Then Set password = field
    End If
Next
Say "fields=" & host.Fields.Count & " enumerated=" & enumerated & " inputs=" & inputs
Say "hidden=" & password.IsHidden
userid.Text = "alice"
password.Text = "secret"
Say "typed=" & userid.Text
Say "keys=" & host.Keys("@E")
Say "idle=" & host.WaitIdle(300)
Say "welcome=" & (InStr(host.Text, "Welcome, ALICE.") > 0)
host.SendFile String(300, "x"), "DATA FILE A", ""
Say "long transfer=" & host.IsXfer
host.Close
pauses = 0
Do While host.Rows <> 0 And Pause()
Loop
Say "closed=" & (host.Rows = 0)
Say "keys after close=" & host.Keys("abc")
Say "other=" & other.Rows & " " & other.IsConnected
other.Close
)vbs");
    EXPECT_THAT(lines, Has("idle=0"));
    EXPECT_THAT(lines, Has("rows=24 columns=80 mode=1"));
    EXPECT_THAT(lines, testing::Contains(testing::StartsWith("title=VANTRO PRACTICE HOST")));
    EXPECT_THAT(lines, testing::Contains(HasSubstr(" inputs=2")));
    EXPECT_THAT(lines, Has("hidden=True"));
    EXPECT_THAT(lines, Has("typed=alice"));
    EXPECT_THAT(lines, Has("keys=0"));
    EXPECT_THAT(lines, Has("welcome=True"));
    EXPECT_THAT(lines, Has("long transfer=False"));
    EXPECT_THAT(lines, Has("closed=True"));
    EXPECT_THAT(lines, Has("keys after close=99"));
    EXPECT_THAT(lines, Has("other=24 True"));
    EXPECT_TRUE(program_->waitForExit(kWaitLimit)) << "the program goes when its last session closes";
    for (const std::string& line : lines) {
        int count = -1, enumerated = -2;
        if (std::sscanf(line.c_str(), "fields=%d enumerated=%d", &count, &enumerated) == 2) {
            EXPECT_GT(count, 3);
            EXPECT_EQ(enumerated, count);
        }
    }
}

}  // namespace
}  // namespace vantro::system_test
