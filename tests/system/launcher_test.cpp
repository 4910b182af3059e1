// The launchers start the emulator when none runs, say so when they cannot, and only ask for the
// new-session dialog while their type is disabled.
#include <gmock/gmock.h>

#include "shared/text.h"
#include "tests/system/harness/harness.h"
#include "tests/system/harness/started_program.h"

namespace vantro::system_test {
namespace {

constexpr char kSessionClass[] = "TN3270 and TN5250 Application";

TEST(Launcher, WithoutAnEmulatorTheLauncherStartsOneAndFallsBackToItsOwnProgram) {
    // The program named for starting is missing; the one beside the launcher serves.
    WriteSettingsFile(
        "[System.Settings]\r\nSkip Intro Dialog=On\r\n"
        "[EHLLAPI.Settings]\r\nAuto Start Name=C:\\nowhere\\MISSING.EXE\r\n");
    LoopbackHost host;
    StartedProgram started;
    Program launcher(DistPath("RUN3270.EXE"), Format("127.0.0.1 %i", host.port()));
    EXPECT_EQ(launcher.waitForExit(), 0u);
    ASSERT_TRUE(host.accept());
    EXPECT_TRUE(started.waitForWindow(kSessionClass));
}

TEST(Launcher, WhenNothingCanBeStartedTheLauncherSaysSoAndFails) {
    WriteSettingsFile("[EHLLAPI.Settings]\r\nAuto Start Name=C:\\nowhere\\MISSING.EXE\r\n");
    // A copy of the launcher alone in a folder has no emulator beside it.
    CreateDirectory("C:\\alone", nullptr);
    ASSERT_TRUE(CopyFile(DistPath("RUN5250.EXE").c_str(), "C:\\alone\\RUN5250.EXE", FALSE));
    Program launcher("C:\\alone\\RUN5250.EXE", "host.example");
    const MessageBoxSeen box = launcher.expectMessageBox(IDOK);
    EXPECT_EQ(box.caption, "TN3270 and TN5250 Application");
    EXPECT_EQ(box.text,
              "Unable to start TN3270 and TN5250 Application using command \"C:\\nowhere\\MISSING.EXE\".");
    EXPECT_EQ(launcher.waitForExit(), 1u);
}

TEST(Launcher, WithItsTypeDisabledTheLauncherOnlyAsksForTheDialog) {
    WriteSettingsFile(
        "[System.Settings]\r\nSkip Intro Dialog=On\r\n[Disable.Settings]\r\nEnable 3270=Off\r\n");
    Program emulator(DistPath("VANTRO32.EXE"));
    ASSERT_NE(emulator.waitForWindow("#32770", "New Session"), nullptr);
    LoopbackHost host;
    Program launcher(DistPath("RUN3270.EXE"), Format("127.0.0.1 %i -p Default", host.port()));
    EXPECT_EQ(launcher.waitForExit(), 0u);
    Sleep(1'500);
    EXPECT_EQ(emulator.findWindow(kSessionClass), nullptr);
}

}  // namespace
}  // namespace vantro::system_test
