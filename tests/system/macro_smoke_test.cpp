// A macro recorded on a 3270 session through the macro menu, written to a file and run again from it,
// in both builds: the replay sends the host what the typing sent.
#include "tests/system/macro_steps.h"

namespace vantro::system_test {
namespace {

using testing::HasSubstr;

TEST(MacroSmoke, ARecordedMacroReplaysTheSameBytes) {
    MacroSession session;
    ASSERT_NO_FATAL_FAILURE(session.start(k3270));
    const Bytes answer = Wire("7D 40 C9 11 40 C6 81 82 83 FF EF");

    session.command(MenuCommandId::MacroRecord);
    TypeText(session.window(), "abc");
    PressKey(session.window(), VK_RETURN);
    ASSERT_TRUE(session.host().expect(answer));
    ASSERT_TRUE(session.showForm());
    session.command(MenuCommandId::MacroEndRecording);
    ASSERT_NO_FATAL_FAILURE(session.chooseFile("Save Recorded Macro", "C:\\recorded.scb"));
    // The new macro opens in the editor.
    ASSERT_NE(session.program().waitForWindow("VantroMacroEditor"), nullptr);
    const std::string macro = ReadText("C:\\recorded.scb");
    EXPECT_THAT(macro, HasSubstr("  CurrentHost.Keys( \"abc\" )\r\n  CurrentHost.RunCmd( \"Enter\" )\r\n"
                                 "  CurrentHost.WaitIdle( iIdleTime )\r\nEnd Sub\r\n"));

    session.command(MenuCommandId::MacroRun);
    ASSERT_NO_FATAL_FAILURE(session.chooseFile("Run Macro", "C:\\recorded.scb"));
    EXPECT_TRUE(session.host().expect(answer));
    ASSERT_TRUE(session.showForm());
    TakeScreenshot("macro-replayed");
}

}  // namespace
}  // namespace vantro::system_test
