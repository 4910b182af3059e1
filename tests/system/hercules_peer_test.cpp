// The emulator against a real TN3270 server, which negotiates as a host does and sends a formatted screen.
#include <gmock/gmock.h>

#include <cstdlib>

#include "shared/text.h"
#include "tests/support/test_data.h"
#include "tests/system/harness/harness.h"

namespace vantro::system_test {
namespace {

// Starts the emulator with the address of a real TN3270 server on its command line and watches the
// session through its shared session block. The constants are positions in that block. The waits
// build on each other: the block opens, the connection number becomes 1, and then the screen is
// polled until the server's logo is there.
constexpr std::size_t kCharacterPlane = 19672;
constexpr std::size_t kScreenSize = 2440;
constexpr std::size_t kKeyboardLock = 2464;
constexpr std::size_t kConnectionNumber = 6776;

TEST(RealServer, ShowsItsFirstScreen) {
    const char* port = std::getenv("VANTRO_HERCULES_PORT");
    ASSERT_NE(port, nullptr) << "run this test through tools/with-hercules";
    WriteSettingsFile("[Default]\r\nSession Terminal Type=1\r\n");
    Program program(DistPath("VANTRO32.EXE"), std::string("127.0.0.1 ") + port);
    SharedSessionBlock block(0);
    ASSERT_TRUE(block.waitUntilOpen());
    ASSERT_TRUE(WaitFor([&] { return block.int32At(kConnectionNumber) == 1; }, "the session to connect"));

    std::string screen;
    EXPECT_TRUE(WaitFor(
        [&] {
            // The size is read again at each poll, so the text has the length that the block gives
            // at that moment. The plane holds EBCDIC and must be converted before the search.
            screen = test::FromEbcdic(
                block.bytesAt(kCharacterPlane, static_cast<std::size_t>(block.int32At(kScreenSize))));
            return screen.find("Device number") != std::string::npos;
        },
        "the server's logo screen"));
    EXPECT_THAT(screen, testing::HasSubstr("Host Architecture"));
    EXPECT_EQ(block.int32At(kKeyboardLock), 0);
    TakeScreenshot("real-server");
}

}  // namespace
}  // namespace vantro::system_test
