// The emulator starts with its intro dialog, and a cancelled intro ends it cleanly.
#include <gmock/gmock.h>

#include "tests/system/harness/harness.h"

namespace vantro::system_test {
namespace {

TEST(Startup, CancellingTheIntroEndsTheProgram) {
    WriteSettingsFile("");
    Program program(DistPath("VANTRO32.EXE"));
    const HWND intro = program.waitForWindow("#32770", "Welcome");
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(WindowText(FindControl(intro, 101)), "Vantro");
    TakeScreenshot("intro");

    ClickButton(FindControl(intro, IDCANCEL));
    EXPECT_EQ(program.waitForExit(), 0u);
}

}  // namespace
}  // namespace vantro::system_test
