// A launcher hands its request to the emulator that runs.
#include <gmock/gmock.h>

#include "language/ids/session_dialogs.h"
#include "shared/text.h"
#include "tests/system/harness/harness.h"

namespace vantro::system_test {
namespace {

// Starts one emulator with a session of its own, then runs two launchers that must end at once
// with code 0 and leave the work to it. A launcher with an address has to produce a connection at
// the second host; one without has to make the running emulator open its dialog, where this helper
// reads the radio button.
bool IsChecked(HWND dialog, int id) {
    return SendMessage(FindControl(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

TEST(Launcher, ARunningEmulatorStartsTheSessionOrOpensItsDialogForTheLaunchersType) {
    WriteSettingsFile("[System.Settings]\r\nSkip Intro Dialog=On\r\n");
    LoopbackHost first;
    Program emulator(DistPath("VANTRO32.EXE"), Format("127.0.0.1 %i", first.port()));
    ASSERT_TRUE(first.accept());

    LoopbackHost second;
    Program launcher(DistPath("RUN3270.EXE"), Format("127.0.0.1 %i", second.port()));
    EXPECT_EQ(launcher.waitForExit(), 0u);
    EXPECT_TRUE(second.accept());

    Program dialogLauncher(DistPath("RUN5250.EXE"));
    EXPECT_EQ(dialogLauncher.waitForExit(), 0u);
    const HWND dialog = emulator.waitForWindow("#32770", "New Session");
    ASSERT_NE(dialog, nullptr);
    // RUN5250 was started without arguments, so the preselected type can come only from the
    // launcher itself.
    EXPECT_TRUE(IsChecked(dialog, IDC_NEW_SESSION_TYPE3));
}

}  // namespace
}  // namespace vantro::system_test
