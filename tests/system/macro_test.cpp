// Macros on the 5250 and VT sessions, recorded and replayed through the menus, and sessions that close
// while a macro waits on them.
#include <fstream>

#include "tests/system/macro_steps.h"

namespace vantro::system_test {
namespace {

using testing::HasSubstr;

struct RecordCase {
    const MacroTerminal* terminal;
    void (*type)(HWND window);
    const char* keysLine;  // as the recorder writes it
    Bytes answer;          // what the typing sends the host
};

class MacroReplay : public testing::TestWithParam<RecordCase> {};

TEST_P(MacroReplay, ARecordedMacroReplaysTheSameBytes) {
    const RecordCase& each = GetParam();
    const std::string path = Format("C:\\recorded-%s.scb", each.terminal->name);
    MacroSession session;
    ASSERT_NO_FATAL_FAILURE(session.start(*each.terminal));

    session.command(MenuCommandId::MacroRecord);
    each.type(session.window());
    ASSERT_TRUE(session.host().expect(each.answer));
    ASSERT_TRUE(session.showForm());
    session.command(MenuCommandId::MacroEndRecording);
    ASSERT_NO_FATAL_FAILURE(session.chooseFile("Save Recorded Macro", path));
    ASSERT_NE(session.program().waitForWindow("VantroMacroEditor"), nullptr);
    EXPECT_THAT(ReadText(path), HasSubstr(each.keysLine));

    session.command(MenuCommandId::MacroRun);
    ASSERT_NO_FATAL_FAILURE(session.chooseFile("Run Macro", path));
    EXPECT_TRUE(session.host().expect(each.answer));
}

void TypeNameAndEnter(HWND window) {
    TypeText(window, "abc");
    PressKey(window, VK_RETURN);
}

// Control characters go to the host as they are typed, and the macro writes them in its notation.
void TypeCommandLine(HWND window) {
    TypeText(window, "ls ^\x04");
    PressKey(window, VK_RETURN);
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, MacroReplay,
    testing::Values(RecordCase{&k5250, TypeNameAndEnter, "CurrentHost.Keys( \"abc\" )",
                               Wire("00 13 12 A0 00 00 04 00 00 03 01 0A F1 11 01 07 81 82 83 FF EF")},
                    RecordCase{&kVt, TypeCommandLine, "CurrentHost.Keys( \"ls ^^^D", Ascii("ls ^\x04\r")}),
    [](const testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.terminal->name); });

// A file that cannot be written loses nothing: the user is told and chooses another.
TEST(MacroRecording, IsKeptWhenItsFileCannotBeWritten) {
    std::ofstream("C:\\held.scb", std::ios::binary) << "' an older macro\r\n";
    // Held open without sharing, so that it can be neither replaced nor written.
    const HANDLE held = CreateFile("C:\\held.scb", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    MacroSession session;
    ASSERT_NO_FATAL_FAILURE(session.start(k3270));
    session.command(MenuCommandId::MacroRecord);
    TypeText(session.window(), "kept");
    ASSERT_TRUE(WaitFor([&] { return Contains(session.screen(), "kept"); }, "the typing"));
    session.command(MenuCommandId::MacroEndRecording);

    const HWND dialog = session.program().waitForWindow("#32770", "Save Recorded Macro");
    ASSERT_NE(dialog, nullptr);
    HWND name = FindControl(dialog, 1148);
    if (!name) name = FindControl(dialog, 1152);
    SetWindowText(name, "C:\\held.scb");
    ClickButton(FindControl(dialog, IDOK));
    session.program().expectMessageBox(IDYES);  // to replace the older file
    EXPECT_THAT(session.program().expectMessageBox(IDOK).text, HasSubstr("could not be written"));
    ASSERT_NO_FATAL_FAILURE(session.chooseFile("Save Recorded Macro", "C:\\second.scb"));
    ASSERT_NE(session.program().waitForWindow("VantroMacroEditor"), nullptr);
    EXPECT_THAT(ReadText("C:\\second.scb"), HasSubstr("CurrentHost.Keys( \"kept\" )"));
    CloseHandle(held);
    EXPECT_EQ(ReadText("C:\\held.scb"), "' an older macro\r\n");
}

// Cancelling the file dialog drops the recording and opens no editor; so does cancelling the recording.
TEST(MacroRecording, CancellingDropsIt) {
    MacroSession session;
    ASSERT_NO_FATAL_FAILURE(session.start(k3270));
    const auto recording = [&] {
        return session.block().byteAt(offsetof(SessionControlBlock, recorder.recording)) != 0;
    };
    // Ending a recording that was dropped asks for no file.
    const auto expectNoRecording = [&] {
        session.command(MenuCommandId::MacroEndRecording);
        Sleep(1000);
        EXPECT_EQ(session.program().findWindow("#32770", "Save Recorded Macro"), nullptr);
    };
    for (const bool throughTheDialog : {true, false}) {
        session.command(MenuCommandId::MacroRecord);
        ASSERT_TRUE(WaitFor(recording, "recording to start"));
        if (throughTheDialog) {
            session.command(MenuCommandId::MacroEndRecording);
            const HWND dialog = session.program().waitForWindow("#32770", "Save Recorded Macro");
            ASSERT_NE(dialog, nullptr);
            ClickButton(FindControl(dialog, IDCANCEL));
            ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }, "the dialog to close"));
        } else {
            session.command(MenuCommandId::MacroCancelRecording);
        }
        ASSERT_TRUE(WaitFor([&] { return !recording(); }, "the recording to end"));
        expectNoRecording();
    }
    EXPECT_EQ(session.program().findWindow("VantroMacroEditor"), nullptr);
}

// A profile's auto-start name that is a file runs that macro once the host has sent its first screen.
TEST(MacroAutoStart, RunsTheProfilesMacroFile) {
    std::ofstream("C:\\auto start.scb", std::ios::binary)
        << "Sub Main\r\n  CurrentHost.Keys \"abc@E\"\r\nEnd Sub\r\n";
    MacroSession session;
    ASSERT_NO_FATAL_FAILURE(session.launch(k3270, "Auto Start Quick-Key=C:\\auto start.scb\r\n"));
    ASSERT_TRUE(session.host().send(k3270.form));
    EXPECT_TRUE(session.host().expect(Wire("7D 40 C9 11 40 C6 81 82 83 FF EF")));
}

// A hotspot word bound to a macro file runs that macro when it is clicked (a right double-click by
// default).
TEST(MacroHotspot, RunsTheMacroOfTheWordClicked) {
    std::ofstream("C:\\hotspot.scb", std::ios::binary)
        << "Sub Main\r\n  CurrentHost.Keys \"abc@E\"\r\nEnd Sub\r\n";
    MacroSession session;
    ASSERT_NO_FATAL_FAILURE(session.start(k3270, "[Default.Hotspots]\r\nNAME=$C:\\hotspot.scb\r\n"));
    const auto live = [&](std::size_t member) {
        return session.block().int32At(offsetof(SessionControlBlock, windowInfo.current.live) + member);
    };
    const int width = live(offsetof(WindowMetrics, cellWidth));
    const int height = live(offsetof(WindowMetrics, cellHeight));
    const int top = session.block().int32At(offsetof(SessionControlBlock, toolbar.height));
    // On the "A" of NAME, in the first row.
    const LPARAM point = MAKELPARAM(live(offsetof(WindowMetrics, originX)) + 2 * width + width / 2,
                                    live(offsetof(WindowMetrics, originY)) + top + height / 2);
    PostMessage(session.window(), WM_RBUTTONDBLCLK, 0, point);
    EXPECT_TRUE(session.host().expect(Wire("7D 40 C9 11 40 C6 81 82 83 FF EF")));
}

struct ClosingCase {
    const char* name;
    const char* onDisconnect;
};

class MacroOnClosedSession : public testing::TestWithParam<ClosingCase> {};

// The macro waits for a host that never answers; the host goes away meanwhile. Whether the window then
// closes or stays, the macro ends without harm and the program closes cleanly.
TEST_P(MacroOnClosedSession, DoesNoHarm) {
    std::ofstream("C:\\wait.scb", std::ios::binary)
        << "Sub Main\r\n"
           "  CurrentHost.Keys \"abc@E\"\r\n"
           "  CurrentHost.WaitIdle 20000\r\n"
           "  CurrentHost.Keys \"more@E\"\r\n"
           "  CurrentHost.WaitIdle 500\r\n"
           "  If CurrentHost.IsConnected Then CurrentHost.Keys \"wrong\"\r\n"
           "End Sub\r\n";
    MacroSession session;
    ASSERT_NO_FATAL_FAILURE(session.start(k3270, GetParam().onDisconnect));
    const HWND window = session.window();
    session.command(MenuCommandId::MacroRun);
    ASSERT_NO_FATAL_FAILURE(session.chooseFile("Run Macro", "C:\\wait.scb"));
    ASSERT_TRUE(session.host().expect(Wire("7D 40 C9 11 40 C6 81 82 83 FF EF")));
    session.host().close();
    if (std::string_view(GetParam().onDisconnect) == "On Disconnect=1\r\n") {
        ASSERT_TRUE(WaitFor(
            [&] {
                return session.block().int32At(offsetof(SessionControlBlock, identity.connectionNumber)) == 0;
            },
            "the session to be disconnected"));
        Sleep(1000);
        EXPECT_TRUE(IsWindow(window));
        PostMessage(window, WM_CLOSE, 0, 0);
    }
    const std::optional<DWORD> exitCode = session.program().waitForExit();
    ASSERT_TRUE(exitCode);
    EXPECT_EQ(*exitCode, 0u);
}

INSTANTIATE_TEST_SUITE_P(Disconnects, MacroOnClosedSession,
                         testing::Values(ClosingCase{"WindowCloses", "On Disconnect=0\r\n"},
                                         ClosingCase{"WindowStays", "On Disconnect=1\r\n"}),
                         [](const testing::TestParamInfo<ClosingCase>& info) {
                             return std::string(info.param.name);
                         });

struct MissingCase {
    const char* name;
    const char* switches;
    bool withoutVbscript;
    const char* says;
};

// Wine's library overrides of the test's own prefix: an empty value leaves the library out.
void LeaveOutVbscript(bool leaveOut) {
    HKEY overrides;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Wine\\DllOverrides", 0, nullptr, 0, KEY_SET_VALUE,
                       nullptr, &overrides, nullptr) != ERROR_SUCCESS)
        return;
    if (leaveOut) {
        RegSetValueEx(overrides, "vbscript", 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1);
    } else {
        RegDeleteValue(overrides, "vbscript");
    }
    RegCloseKey(overrides);
}

class MacrosUnavailable : public testing::TestWithParam<MissingCase> {};

// Without automation, or on a system without VBScript, the macro commands say why they cannot work.
TEST_P(MacrosUnavailable, TheMacroCommandsSayWhy) {
    const MissingCase& each = GetParam();
    LeaveOutVbscript(each.withoutVbscript);
    MacroSession session;
    ASSERT_NO_FATAL_FAILURE(session.start(k3270, {}, each.switches));
    session.command(MenuCommandId::MacroEdit);
    EXPECT_THAT(session.program().expectMessageBox(IDOK).text, HasSubstr(each.says));
    EXPECT_EQ(session.program().findWindow("VantroMacroEditor"), nullptr);
    LeaveOutVbscript(false);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, MacrosUnavailable,
    testing::Values(MissingCase{"WithoutAutomation", " -w", false, "automation is not running"},
                    MissingCase{"WithoutVbscript", "", true, "VBScript is not available"}),
    [](const testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantro::system_test
