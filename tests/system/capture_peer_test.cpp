// A person signs on to the practice host with the keyboard, as a 3270 and as a 5250 terminal, while
// tshark records what crosses the wire (tools/with-capture reads it back with its telnet, TN3270 and
// TN5250 dissectors).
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

// Types the user and the password of the sign-on screen, and Enter; gives the session window.
HWND SignOn(const SharedSessionBlock& block) {
    const HWND window = static_cast<HWND>(LongToHandle(block.int32At(kWindow)));
    TypeText(window, "fred");
    PressKey(window, VK_TAB);
    TypeText(window, "secret");
    PressKey(window, VK_RETURN);
    return window;
}

// One host on the captured port for all the tests; it serves one terminal after the other.
test::PracticeServer* CapturedHost() {
    const char* port = std::getenv("VANTRO_CAPTURE_PORT");
    if (!port) return nullptr;
    static test::PracticeServer host(std::atoi(port));
    static const bool serving = [] {
        if (host.listening()) host.serveInBackground();
        return true;
    }();
    return serving && host.listening() ? &host : nullptr;
}

TEST(PracticeHost, SignsOnWithTheKeyboard) {
    test::PracticeServer* host = CapturedHost();
    ASSERT_NE(host, nullptr) << "run this test through tools/with-capture";

    WriteSettingsFile("[Default]\r\nSession Terminal Type=1\r\n");
    Program program(DistPath("VANTRO32.EXE"), Format("127.0.0.1 %i", host->port()));
    SharedSessionBlock block(0);
    ASSERT_TRUE(block.waitUntilOpen());
    ASSERT_TRUE(WaitFor([&] { return block.int32At(kConnectionNumber) == 1; }, "the session to connect"));
    ASSERT_TRUE(WaitFor([&] { return Contains(ScreenText(block), "Userid"); }, "the sign-on form"));
    ASSERT_TRUE(WaitFor([&] { return block.int32At(kKeyboardLock) == 0; }, "a free keyboard"));

    SignOn(block);
    EXPECT_TRUE(WaitFor([&] { return Contains(ScreenText(block), "Welcome, FRED."); }, "the welcome screen"));
    EXPECT_THAT(ScreenText(block), testing::Not(testing::HasSubstr("secret")));
    TakeScreenshot("practice-host-welcome");
}

// The 5250 side: the sign-on, an operator error, and the form sent without its mandatory field, which
// the terminal reports as error 0007. The host shows each report.
TEST(PracticeHost, SignsOnAsA5250Terminal) {
    test::PracticeServer* host = CapturedHost();
    ASSERT_NE(host, nullptr) << "run this test through tools/with-capture";

    WriteSettingsFile("[Default]\r\nSession Terminal Type=4\r\nTerminal Type=2\r\n");
    Program program(DistPath("VANTRO32.EXE"), Format("127.0.0.1 %i", host->port()));
    SharedSessionBlock block(0);
    ASSERT_TRUE(block.waitUntilOpen());
    ASSERT_TRUE(WaitFor([&] { return Contains(ScreenText(block), "User . . ."); }, "the sign-on screen"));
    ASSERT_TRUE(WaitFor([&] { return block.int32At(kKeyboardLock) == 0; }, "a free keyboard"));

    const HWND window = SignOn(block);
    ASSERT_TRUE(WaitFor([&] { return Contains(ScreenText(block), "Welcome, FRED."); }, "the form"));
    ASSERT_TRUE(WaitFor([&] { return block.int32At(kKeyboardLock) == 0; }, "a free keyboard"));
    // A digit in the alpha-only field below the first.
    PressKey(window, VK_TAB);
    TypeText(window, "1");
    ASSERT_TRUE(WaitFor([&] { return Contains(ScreenText(block), "reported error 0008"); }, "the error"));
    ASSERT_TRUE(WaitFor([&] { return block.int32At(kKeyboardLock) == 0; }, "a free keyboard"));
    TypeText(window, "abc");
    PressKey(window, VK_RETURN, Shift::Extended);
    PressKey(window, VK_RETURN);
    EXPECT_TRUE(WaitFor([&] { return Contains(ScreenText(block), "reported error 0007"); }, "the report"));
}

}  // namespace
}  // namespace vantro::system_test
