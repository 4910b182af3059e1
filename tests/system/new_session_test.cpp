// A user starts a session from the new-session dialog and closes it again.
#include <gmock/gmock.h>

#include "language/ids/session_dialogs.h"
#include "shared/session_control_block.h"
#include "tests/system/harness/harness.h"

namespace vantro::system_test {
namespace {

// The window class that tells a session window apart from the program's dialogs, which have the
// class #32770.
constexpr char kSessionClass[] = "TN3270 and TN5250 Application";

TEST(NewSession, TheDialogStartsASessionOfTheChosenTypeAndModelThatConnectsToTheHost) {
    // Declared before the program, so the program is destroyed first and the host is still there
    // for as long as a session may use it.
    LoopbackHost host;
    WriteSettingsFile("[System.Settings]\nSkip Intro Dialog=On\n");
    Program program(DistPath("VANTRO32.EXE"));
    const HWND dialog = program.waitForWindow("#32770", "New Session");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(WindowText(FindControl(dialog, IDC_NEW_SESSION_TYPE1)), "&VT (VT52 -> VT420)");
    EXPECT_EQ(WindowText(FindControl(dialog, IDC_NEW_SESSION_TYPE2)), "&3270");
    HWND profiles = FindControl(dialog, IDC_NEW_SESSION_PROFILES);
    // The entries may arrive after the dialog is visible, so the count is polled before the first
    // one is read.
    EXPECT_TRUE(WaitFor([&] { return SendMessage(profiles, LB_GETCOUNT, 0, 0) > 0; }, "the profile list"));
    // LB_GETTEXT is given no buffer size, so the entry must fit 31 characters. The zeroes leave an
    // empty text when there is no entry.
    wchar_t first[32] = {};
    SendMessageW(profiles, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(first));
    EXPECT_STREQ(first, L"[Default]");

    // The 5250 models replace the 3270 ones once the type changes.
    SendMessage(FindControl(dialog, IDC_NEW_SESSION_TYPE3), BM_CLICK, 0, 0);
    HWND models = FindControl(dialog, IDC_NEW_SESSION_MODELS);
    // The exact count tells the new list from the old: without the wait, the selection below could
    // land in the 3270 models.
    EXPECT_TRUE(WaitFor([&] { return SendMessage(models, CB_GETCOUNT, 0, 0) == 2; }, "the 5250 models"));
    // Index 1 is the second model. The session block must later show it as model 5 with an
    // alternate screen of 27 by 132.
    SendMessage(models, CB_SETCURSEL, 1, 0);

    // The port follows a comma in the host field, while the block's host list is expected to hold
    // the address alone.
    const std::string hostText = "127.0.0.1," + std::to_string(host.port());
    SetWindowText(FindControl(dialog, IDC_NEW_SESSION_HOST), hostText.c_str());
    ClickButton(FindControl(dialog, IDOK));

    const HWND window = program.waitForWindow(kSessionClass);
    ASSERT_NE(window, nullptr);
    EXPECT_NE(GetMenu(window), nullptr);

    SharedSessionBlock block(0);
    // The block is the session's shared state and cannot be read before it is open, hence the
    // fatal check.
    ASSERT_TRUE(block.waitUntilOpen());
    EXPECT_EQ(block.int32At(offsetof(SessionControlBlock, header.taken)), 1);
    // The block keeps the window handle in 32 bits, so the handle is narrowed in the same way for
    // the comparison.
    EXPECT_EQ(block.int32At(offsetof(SessionControlBlock, header.window)), HandleToLong(window));
    EXPECT_EQ(block.textAt(offsetof(SessionControlBlock, identity.hostList), 128), "127.0.0.1");
    EXPECT_EQ(block.int32At(offsetof(SessionControlBlock, screen.model)), 5);
    EXPECT_EQ(block.int32At(offsetof(SessionControlBlock, screen.alternateRows)), 27);
    EXPECT_EQ(block.int32At(offsetof(SessionControlBlock, screen.alternateColumns)), 132);
    EXPECT_TRUE(host.accept());
    TakeScreenshot("session_window");

    // Closing the last session ends its connection and the program.
    PostMessage(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(host.expectClose());
    // An exit that never comes yields no value, which is unequal to 0, so a hang fails here as
    // well as a bad exit code.
    EXPECT_EQ(program.waitForExit(), 0u);
}

// No session exists yet when the dialog is cancelled, so nothing keeps the program running, and
// that counts as a normal exit with code 0.
TEST(NewSession, CancellingTheFirstDialogEndsTheProgram) {
    WriteSettingsFile("[System.Settings]\nSkip Intro Dialog=On\n");
    Program program(DistPath("VANTRO32.EXE"));
    const HWND dialog = program.waitForWindow("#32770", "New Session");
    ASSERT_NE(dialog, nullptr);
    ClickButton(FindControl(dialog, IDCANCEL));
    EXPECT_EQ(program.waitForExit(), 0u);
}

}  // namespace
}  // namespace vantro::system_test
