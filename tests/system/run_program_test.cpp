// A user starts another program from a session.
#include <gtest/gtest.h>

#include "language/ids/run_dialog.h"
#include "shared/enums.h"
#include "shared/menu_command_id.h"
#include "tests/system/harness/harness.h"
#include "tests/system/practice_host/practice_session.h"

namespace vantro::system_test {
namespace {

// Drives the Run Program dialog of a signed-on session twice: first with a command line that
// cannot be started, then with one that can. The helper sends the menu command and waits for the
// dialog by class and title, and its callers check the handle for null before they use any
// control.
HWND OpenRunDialog(PracticeSession& session) {
    session.command(ToInt(MenuCommandId::RunProgram));
    return session.program().waitForWindow("#32770", "Run Program");
}

TEST(RunProgram, ACommandLineIsStartedAndOneThatFailsIsReported) {
    PracticeSession session;
    ASSERT_TRUE(session.waitForSignOn());

    HWND dialog = OpenRunDialog(session);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(WindowText(FindControl(dialog, IDC_RUN_FOLDER)).empty());
    EXPECT_EQ(SendMessage(FindControl(dialog, IDC_RUN_NORMAL), BM_GETCHECK, 0, 0), BST_CHECKED);
    RedrawWindow(dialog, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    Sleep(300);
    TakeScreenshot("run_program");
    SetWindowText(FindControl(dialog, IDC_RUN_COMMAND), "no-such-program.exe");
    ClickButton(FindControl(dialog, IDOK));
    const MessageBoxSeen box = session.program().expectMessageBox();
    EXPECT_EQ(box.text, "The program could not be started:\n\nno-such-program.exe");
    // The next dialog has the same class and title, so this one must be gone before the menu
    // command is sent again, or the search could find the old window.
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }, "the dialog to close"));

    // A program that exists starts, minimised as asked, and nothing is reported.
    dialog = OpenRunDialog(session);
    ASSERT_NE(dialog, nullptr);
    SetWindowText(FindControl(dialog, IDC_RUN_COMMAND), "cmd.exe /c exit");
    // BM_CLICK acts like a mouse click and notifies the dialog, where BM_SETCHECK would only
    // change the mark.
    SendMessage(FindControl(dialog, IDC_RUN_MINIMIZED), BM_CLICK, 0, 0);
    ClickButton(FindControl(dialog, IDOK));
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }, "the dialog to close"));
    EXPECT_FALSE(session.program().checkForMessageBox());
}

}  // namespace
}  // namespace vantro::system_test
