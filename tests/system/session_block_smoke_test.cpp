// Another program maps the block of session 0 while the emulator runs, and finds the fields where it looks.
#include <gmock/gmock.h>

#include "tests/system/harness/harness.h"

namespace vantro::system_test {
namespace {

TEST(SessionBlock, AnotherProgramFindsTheFieldsAtTheirOffsets) {
    Program program(TestProgramPath("STANDIN.EXE"));
    const HWND window = program.waitForWindow("VantroStandIn");
    SharedSessionBlock block(0);
    ASSERT_TRUE(block.waitUntilOpen());

    EXPECT_EQ(block.int32At(0), 19672);  // where the planes begin
    EXPECT_EQ(block.int32At(8), 0);      // the session number
    EXPECT_TRUE(
        WaitFor([&] { return block.int32At(16) == HandleToLong(window); }, "the window in the block"));
    for (int plane = 0; plane < 6; ++plane) EXPECT_EQ(block.int32At(2416 + 4 * plane), 19672 + plane * 3564);
    EXPECT_EQ(block.int32At(2440), 1920);  // screen size
    EXPECT_EQ(block.int32At(2464), 5);     // the keyboard waits for the host
    EXPECT_EQ(block.int32At(2552), 24);
    EXPECT_EQ(block.int32At(2556), 80);
    EXPECT_EQ(block.byteAt(6068), '@');  // the DDE escape character
    EXPECT_EQ(AsText(block.bytesAt(19672, 1920)), std::string(1920, ' '));
    EXPECT_EQ(block.byteAt(19672 + 3564), 0);
}

}  // namespace
}  // namespace vantro::system_test
