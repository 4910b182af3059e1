// A person signs on to the practice host with the keyboard, while tshark records what crosses the wire
// (tools/with-capture reads it back with its telnet and TN3270 dissectors).
#include <gmock/gmock.h>

#include <cstdlib>

#include "shared/text.h"
#include "tests/support/test_data.h"
#include "tests/system/harness/harness.h"
#include "tests/system/practice_host/practice_server.h"

namespace vantro::system_test {
namespace {

constexpr std::size_t kCharacterPlane = 19672;
constexpr std::size_t kScreenSize = 2440;
constexpr std::size_t kKeyboardLock = 2464;
constexpr std::size_t kConnectionNumber = 6776;
constexpr std::size_t kWindow = 16;

std::string ScreenText(const SharedSessionBlock& block) {
    return test::FromEbcdic(
        block.bytesAt(kCharacterPlane, static_cast<std::size_t>(block.int32At(kScreenSize))));
}

TEST(PracticeHost, SignsOnWithTheKeyboard) {
    const char* port = std::getenv("VANTRO_CAPTURE_PORT");
    ASSERT_NE(port, nullptr) << "run this test through tools/with-capture";
    test::PracticeServer host(std::atoi(port));
    ASSERT_TRUE(host.listening());
    host.serveInBackground();

    WriteSettingsFile("[Default]\r\nSession Terminal Type=1\r\n");
    Program program(DistPath("VANTRO32.EXE"), std::string("127.0.0.1 ") + port);
    SharedSessionBlock block(0);
    ASSERT_TRUE(block.waitUntilOpen());
    ASSERT_TRUE(WaitFor([&] { return block.int32At(kConnectionNumber) == 1; }, "the session to connect"));
    ASSERT_TRUE(WaitFor([&] { return Contains(ScreenText(block), "Userid"); }, "the sign-on form"));
    ASSERT_TRUE(WaitFor([&] { return block.int32At(kKeyboardLock) == 0; }, "a free keyboard"));

    HWND window = static_cast<HWND>(LongToHandle(block.int32At(kWindow)));
    TypeText(window, "fred");
    PressKey(window, VK_TAB);
    TypeText(window, "secret");
    PressKey(window, VK_RETURN);
    EXPECT_TRUE(WaitFor([&] { return Contains(ScreenText(block), "Welcome, FRED."); }, "the welcome screen"));
    EXPECT_THAT(ScreenText(block), testing::Not(testing::HasSubstr("secret")));
    TakeScreenshot("practice-host-welcome");
}

}  // namespace
}  // namespace vantro::system_test
