// The user edits the settings that outside programs read.
#include <gmock/gmock.h>

#include "language/ids/api_settings.h"
#include "language/ids/common.h"
#include "shared/menu_command_id.h"
#include "shared/text.h"
#include "tests/system/harness/harness.h"
#include "tests/system/practice_host/practice_server.h"

namespace vantro::system_test {
namespace {

constexpr char kSessionClass[] = "TN3270 and TN5250 Application";

// A key that is missing reads as "(none)", which tells a deleted key from one written as "Off".
std::string ReadKey(const std::string& file, const char* section, const char* key) {
    char text[128] = {};
    GetPrivateProfileStringA(section, key, "(none)", text, sizeof text, file.c_str());
    return text;
}

bool Checked(HWND dialog, int id) {
    return SendMessage(FindControl(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

TEST(ApiSettings, TheDialogShowsAndWritesTheSwitchesAsTheLibraryReadsThem) {
    // Auto Sync, the trace file name and the server's switch are left out on purpose: the dialog
    // must show their defaults.
    const std::string file = WriteSettingsFile(
        "[System.Settings]\r\nSkip Intro Dialog=On\r\nDDE Server Name=OTHER\r\n"
        "[EHLLAPI.Settings]\r\nTrace=on\r\nStart Minimized=Off\r\nCompatibility=IRMA\r\n");
    test::PracticeServer practice;
    practice.serveInBackground();
    Program program(DistPath("VANTRO32.EXE"), Format("127.0.0.1 %i", practice.port()));
    const HWND window = program.waitForWindow(kSessionClass);
    ASSERT_NE(window, nullptr);

    // Posted, not sent: SendMessage would not return before the command's handler does, which
    // would block the test if the handler runs the dialog to its end.
    PostMessage(window, WM_COMMAND, static_cast<WPARAM>(MenuCommandId::EhllapiSettings), 0);
    const HWND dialog = program.waitForWindow("#32770", "EHLLAPI Settings");
    ASSERT_NE(dialog, nullptr);
    RedrawWindow(dialog, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    Sleep(500);
    TakeScreenshot("api_settings");
    EXPECT_TRUE(Checked(dialog, IDC_API_TRACE));
    EXPECT_FALSE(Checked(dialog, IDC_API_START_MINIMIZED));
    EXPECT_FALSE(Checked(dialog, IDC_API_AUTO_SYNC));
    // The Compatibility value in the file selects the second of the two choices.
    EXPECT_TRUE(Checked(dialog, IDC_API_COMPATIBLE_SECOND));
    EXPECT_EQ(WindowText(FindControl(dialog, IDC_API_TRACE_FILE)), "C:\\EHLLAPI.TRC");
    // The file names a server but has no switch for it, so this shows that the server is on by
    // default.
    EXPECT_TRUE(Checked(dialog, IDC_API_DDE_SERVER));
    EXPECT_EQ(WindowText(FindControl(dialog, IDC_API_DDE_NAME)), "OTHER");

    // Each click flips a check box from the state checked above: Trace goes off, Start Minimized
    // and Auto Sync go on. The first two thereby reach their defaults, which is why their keys are
    // expected to be gone.
    SendMessage(FindControl(dialog, IDC_API_TRACE), BM_CLICK, 0, 0);
    SendMessage(FindControl(dialog, IDC_API_START_MINIMIZED), BM_CLICK, 0, 0);
    SendMessage(FindControl(dialog, IDC_API_AUTO_SYNC), BM_CLICK, 0, 0);
    SendMessage(FindControl(dialog, IDC_API_COMPATIBLE_FIRST), BM_CLICK, 0, 0);
    // An edit control's typing limit does not hold for SetWindowText, so the program itself has to
    // shorten these 40 characters; 36 are expected in the file.
    SetWindowText(FindControl(dialog, IDC_API_TRACE_FILE), std::string(40, 'x').c_str());
    SendMessage(FindControl(dialog, IDC_API_DDE_SERVER), BM_CLICK, 0, 0);
    ClickButton(FindControl(dialog, IDOK));
    // The file is read only after the dialog has gone, so that its values have been written.
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }, "the dialog to close"));

    // Switches at their defaults are deleted; the file name and the compatibility are always written.
    EXPECT_EQ(ReadKey(file, "EHLLAPI.Settings", "Trace"), "(none)");
    EXPECT_EQ(ReadKey(file, "EHLLAPI.Settings", "Start Minimized"), "(none)");
    EXPECT_EQ(ReadKey(file, "EHLLAPI.Settings", "Auto Sync"), "On");
    EXPECT_EQ(ReadKey(file, "EHLLAPI.Settings", "Compatibility"), "Attachmate");
    EXPECT_EQ(ReadKey(file, "EHLLAPI.Settings", "Trace Filename"), std::string(36, 'x'));

    // The server's switch is written with the other program-wide settings when the program ends.
    PostMessage(window, WM_CLOSE, 0, 0);
    // Waiting for the process to end keeps the reads below from running ahead of its last writes.
    ASSERT_TRUE(program.waitForExit().has_value());
    EXPECT_EQ(ReadKey(file, "System.Settings", "DDE Server"), "Off");
    // Turning the server off must leave its name in place.
    EXPECT_EQ(ReadKey(file, "System.Settings", "DDE Server Name"), "OTHER");
}

}  // namespace
}  // namespace vantro::system_test
