// The harness against a stand-in for the emulator, so that a failing system test means the program.
#include <gtest/gtest-spi.h>

#include <gmock/gmock.h>

#include "shared/text.h"
#include "tests/system/harness/harness.h"

namespace vantro::system_test {
namespace {

using testing::HasSubstr;

std::string StandIn() {
    return TestProgramPath("STANDIN.EXE");
}

TEST(Harness, AnswersAnExpectedMessageBoxAndReadsIt) {
    Program program(StandIn(), "-box Ready for the test");
    program.waitForWindow("VantroStandIn", "Stand-in");
    const MessageBoxSeen box = program.expectMessageBox(IDOK);
    EXPECT_EQ(box.caption, "Stand-in");
    EXPECT_EQ(box.text, "Ready for the test");

    SharedSessionBlock block(0);
    ASSERT_TRUE(block.waitUntilOpen());
    EXPECT_TRUE(WaitFor([&] { return block.int32At(2464) == 0; }, "the keyboard to be free"));
}

// The failures are made inside EXPECT_NONFATAL_FAILURE, which can only see what is static.
Program* failing;

TEST(Harness, AnUnexpectedMessageBoxFailsTheWaitThatSeesIt) {
    Program program(StandIn(), "-box Surprise");
    failing = &program;
    static bool waited;
    // The condition never holds, so only the box can end this wait before its limit. The expected
    // text is the caption in quotes, then what followed -box on the command line.
    EXPECT_NONFATAL_FAILURE(waited = WaitFor([] { return false; }, "something that never comes"),
                            "unexpected message box \"Stand-in\": Surprise");
    EXPECT_FALSE(waited);
    // The failed wait has also closed the box, and closing it must leave the program running.
    EXPECT_FALSE(program.messageBox().has_value());
    EXPECT_TRUE(program.running());
}

TEST(Harness, AWaitEndsAtItsLimitAndWhenTheProgramEnds) {
    Program program(StandIn());
    failing = &program;
    const HWND window = program.waitForWindow("VantroStandIn");
    const Clock::time_point start = Clock::now();
    EXPECT_NONFATAL_FAILURE(WaitFor([] { return false; }, "nothing at all", 300ms),
                            "timed out waiting for nothing at all");
    // Shows that the wait used its whole limit and did not give up early; there is no upper bound,
    // so a slow machine passes.
    EXPECT_GE(Clock::now() - start, 300ms);

    ClickButton(FindControl(window, IDCANCEL));
    // Has to come before waitForExit: once that has seen the end, the end is no longer a failure
    // and this wait would run to its limit with the other message.
    EXPECT_NONFATAL_FAILURE(WaitFor([] { return false; }, "a window after the end"),
                            "the program ended while waiting for a window after the end");
    // Once a test has seen the end, the end fails nothing.
    EXPECT_EQ(program.waitForExit(), 0u);
    EXPECT_TRUE(WaitFor([] { return true; }, "anything"));
}

TEST(Harness, TypesClicksAndPlaysTheHost) {
    LoopbackHost host;
    // The host comes first because the system chooses its port, which the command line needs.
    Program program(StandIn(), Format("-connect %i", host.port()));
    ASSERT_TRUE(host.accept());
    const HWND window = program.waitForWindow("VantroStandIn");
    SharedSessionBlock block(0);
    ASSERT_TRUE(block.waitUntilOpen());

    TypeText(window, "Hi, A!");
    EXPECT_TRUE(host.expect("Hi, A!"));
    // A wait of its own, since bytes that reached the host do not prove that the shared block has
    // been written too. The width 6 is the length of the typed text.
    EXPECT_TRUE(WaitFor([&] { return block.textAt(19672, 6) == "Hi, A!"; }, "the typed text in the plane"));
    PressKey(window, 'B', Shift::Shift);
    EXPECT_TRUE(host.expect("B"));

    host.send("from the host");
    EXPECT_TRUE(WaitFor([&] { return block.textAt(19672 + 160, 13) == "from the host"; }, "the host's text"));

    ClickAt(window, 40, 30);
    // Both values are read in one poll and must equal the point given to ClickAt, so an offset
    // from the window's frame or the screen would show here.
    EXPECT_TRUE(WaitFor([&] { return block.int32At(4536) == 40 && block.int32At(4540) == 30; }, "the click"));

    EXPECT_EQ(WindowText(FindControl(window, "Button", "&Close")), "&Close");
    // Here the class is in lower case and no text is given; the lookup has to find a button all
    // the same.
    ClickButton(FindControl(window, "button"));
    EXPECT_TRUE(host.expectClose());
    EXPECT_TRUE(program.waitForExit().has_value());
}

TEST(Harness, SavesTheScreenAsABitmap) {
    Program program(StandIn());
    program.waitForWindow("VantroStandIn");
    const std::string path = TakeScreenshot("harness-screenshot");
    WIN32_FILE_ATTRIBUTE_DATA file{};
    ASSERT_TRUE(GetFileAttributesEx(path.c_str(), GetFileExInfoStandard, &file)) << path;
    // The bound is 1280 * 1024 * 3 = 3,932,160 bytes, the pixels alone at three bytes each. A
    // bitmap of exactly that size still passes, because its headers come on top.
    EXPECT_GT(file.nFileSizeLow, 1280u * 1024 * 3);
}

}  // namespace
}  // namespace vantro::system_test
