// Another program maps the block of session 0 while the emulator runs, and finds the fields where it looks.
#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "shared/text.h"
#include "tests/system/harness/harness.h"

namespace vantro::system_test {
namespace {

TEST(SessionBlock, AnotherProgramFindsTheFieldsAtTheirOffsets) {
    WriteSettingsFile("[System.Settings]\r\nSkip Intro Dialog=On\r\n");
    Program program(DistPath("VANTRO32.EXE"));
    SharedSessionBlock block(0);
    ASSERT_TRUE(block.waitUntilOpen());

    // The block of the hidden first window, which the first session will take. The mapping is there a
    // moment before the program has filled it, and the window comes last.
    HWND window = nullptr;
    EXPECT_TRUE(WaitFor(
        [&] { return IsWindow(window = static_cast<HWND>(LongToHandle(block.int32At(16)))) != FALSE; },
        "the first window in the block"));
    EXPECT_EQ(block.int32At(0), 19672);  // where the planes begin
    EXPECT_EQ(block.int32At(8), 0);      // the session number
    EXPECT_EQ(block.int32At(12), 0);     // not taken
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    EXPECT_EQ(owner, program.processId());
    EXPECT_EQ(ClassName(window), "TN3270 and TN5250 Application");

    for (int plane = 0; plane < 6; ++plane) EXPECT_EQ(block.int32At(2416 + 4 * plane), 19672 + plane * 3564);
    EXPECT_EQ(block.int32At(2440), 1920);  // screen size
    EXPECT_EQ(block.int32At(2464), 5);     // the keyboard waits for the host
    EXPECT_EQ(block.int32At(2552), 24);
    EXPECT_EQ(block.int32At(2556), 80);
    EXPECT_EQ(block.byteAt(6068), '@');  // the DDE escape character
    EXPECT_EQ(block.int32At(6776), 0);   // not connected
    EXPECT_EQ(AsText(block.bytesAt(19672, 1920)), std::string(1920, ' '));
    EXPECT_EQ(block.byteAt(19672 + 3564), 0);
}

TEST(SessionBlock, ASecondCopyOfTheProgramWorksOnPrivateBlocks) {
    WriteSettingsFile("[System.Settings]\r\nSkip Intro Dialog=On\r\n");
    Program first(DistPath("VANTRO32.EXE"));
    SharedSessionBlock block(0);
    ASSERT_TRUE(block.waitUntilOpen());
    ASSERT_TRUE(WaitFor([&] { return block.int32At(16) != 0; }, "the first copy's window in the block"));
    const std::int32_t firstWindow = block.int32At(16);

    // The second copy has its own settings, and so a trace file of its own.
    const std::string settings =
        WriteSettingsFile("[System.Settings]\r\nTrace Filename=C:\\SECOND.TRC\r\n", "SECOND.INI");
    Program second(DistPath("VANTRO32.EXE"), "-c -s " + settings);
    std::string trace;
    ASSERT_TRUE(WaitFor(
        [&] {
            std::ifstream file("C:\\SECOND.TRC", std::ios::binary);
            std::stringstream text;
            text << file.rdbuf();
            return Contains(trace = text.str(), "[0] Creating session control block");
        },
        "the second copy's first session block"));
    EXPECT_THAT(trace, testing::Not(testing::HasSubstr("NT mapped file")));
    EXPECT_EQ(block.int32At(16), firstWindow);
    EXPECT_TRUE(first.running());
}

}  // namespace
}  // namespace vantro::system_test
