// What the tests of outside automation clients share: a script run by cscript in a process of its own,
// which writes what it saw to a file, a line for each thing, and the running emulator that it drives.
#pragma once

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/text.h"
#include "tests/system/harness/harness.h"
#include "tests/system/practice_host/practice_server.h"

namespace vantro::system_test {

inline constexpr Duration kScriptLimit = 90s;

inline std::string TemporaryPath(std::string_view name) {
    char folder[MAX_PATH];
    const DWORD length = GetTempPath(MAX_PATH, folder);
    return std::string(folder, length) + std::string(name);
}

inline bool ClassIsRegistered() {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, "VANTRO.Application\\CLSID", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// A script run by cscript, which writes what it says, a line each, to the file that it is given.
class Script {
public:
    Script(std::string_view name, std::string_view source)
        : script_(TemporaryPath(std::string(name) + ".vbs")),
          output_(TemporaryPath(std::string(name) + ".txt")),
          errors_(TemporaryPath(std::string(name) + ".err")) {
        std::string lines;
        for (const char character : source)
            lines += character == '\n' ? std::string("\r\n") : std::string(1, character);
        std::ofstream(script_, std::ios::binary) << lines;
        DeleteFile(output_.c_str());
        STARTUPINFO startup{};
        startup.cb = sizeof startup;
        std::string commandLine = "cmd.exe /c cscript.exe //NoLogo \"" + script_ + "\" \"" + output_ +
                                  "\" > \"" + errors_ + "\" 2>&1";
        started_ = CreateProcess(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                                 nullptr, nullptr, &startup, &process_);
        EXPECT_TRUE(started_) << "cscript did not start";
    }
    ~Script() {
        if (!started_) return;
        TerminateProcess(process_.hProcess, 1);
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    // Waits for the script to end and gives what it said.
    std::vector<std::string> finish() {
        if (!started_) return {};
        WaitFor([&] { return WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0; },
                "the script to end", kScriptLimit);
        DWORD exitCode = 0;
        GetExitCodeProcess(process_.hProcess, &exitCode);
        std::ifstream complaints(errors_, std::ios::binary);
        EXPECT_EQ(exitCode, 0u) << std::string(std::istreambuf_iterator<char>(complaints), {});
        std::ifstream written(output_, std::ios::binary);
        std::vector<std::string> said;
        for (std::string line; std::getline(written, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            said.push_back(line);
        }
        return said;
    }

private:
    std::string script_;
    std::string output_;
    std::string errors_;
    PROCESS_INFORMATION process_{};
    bool started_ = false;
};

inline std::vector<std::string> RunScript(std::string_view name, std::string_view source) {
    return Script(name, source).finish();
}

// The script's helpers: Say writes a line, Pause waits a tenth of a second and tells when 15 seconds
// have gone by in all. Wine's script host has neither Eval nor WScript.Sleep.
inline constexpr char kScriptHelpers[] = R"vbs(Option Explicit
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

// The emulator started as a client starts it, once clients can reach it.
inline void StartForClients(std::optional<Program>& program) {
    // A program of an earlier test in this prefix has left its entries.
    RegDeleteTree(HKEY_CLASSES_ROOT, "VANTRO.Application");
    program.emplace(DistPath("VANTRO32.EXE"), "/Automation");
    // The program enters its class once outside clients can reach it.
    ASSERT_TRUE(WaitFor(ClassIsRegistered, "the program to register its class"));
}

// With two practice hosts and a profile for each.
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
        StartForClients(program_);
    }

    test::PracticeServer host_;
    test::PracticeServer second_;
    std::optional<Program> program_;
};

}  // namespace vantro::system_test
