// A person signs on to the practice host's 5250 side with the keyboard and fills in its form of field
// kinds with the 5250 field keys: the reply that the program sends is compared byte for byte.
#include <gmock/gmock.h>

#include "shared/text.h"
#include "tests/support/practice_host.h"
#include "tests/support/test_data.h"
#include "tests/system/harness/harness.h"

namespace vantro::system_test {
namespace {

using test::Wire;

constexpr std::size_t kWindow = 16;
constexpr std::size_t kCharacterPlane = 19672;
constexpr std::size_t kScreenSize = 2440;
constexpr std::size_t kKeyboardLock = 2464;

class Tn5250Practice : public testing::Test {
protected:
    void SetUp() override {
        WriteSettingsFile("[Default]\r\nSession Terminal Type=4\r\nTerminal Type=2\r\n");
        program_.emplace(DistPath("VANTRO32.EXE"), Format("127.0.0.1 %i", host_.port()));
        ASSERT_TRUE(host_.accept());
        ASSERT_TRUE(block_.waitUntilOpen());
        ASSERT_TRUE(host_.send(practice_.greet()));
    }

    std::string screen() const {
        return test::FromEbcdic(
            block_.bytesAt(kCharacterPlane, static_cast<std::size_t>(block_.int32At(kScreenSize))));
    }
    HWND window() const { return static_cast<HWND>(LongToHandle(block_.int32At(kWindow))); }

    // Lets the practice host answer what the program sends until the screen shows the text with the
    // keyboard free. What the program sent is kept in sent_, record by record.
    bool converse(std::string_view text) {
        return WaitFor(
            [&] {
                Bytes arrived = host_.poll();
                if (!arrived.empty()) {
                    Append(stream_, arrived);
                    const Bytes answer = practice_.receive(arrived);
                    if (!answer.empty()) host_.send(answer);
                }
                return Contains(screen(), text) && block_.int32At(kKeyboardLock) == 0;
            },
            Format("the screen to show \"%.*s\"", static_cast<int>(text.size()), text.data()));
    }

    // The records that the program has sent since the last call.
    std::vector<Bytes> takeRecords() { return test::TakeTelnetRecords(stream_); }

    LoopbackHost host_;
    test::PracticeHost practice_;
    std::optional<Program> program_;
    SharedSessionBlock block_{0};
    Bytes stream_;
};

TEST_F(Tn5250Practice, FillsInTheFormWithFieldExitFieldMinusAndDup) {
    ASSERT_TRUE(converse("User . . ."));
    EXPECT_EQ(practice_.terminalType(), "IBM-3179-2");
    TypeText(window(), "fred");
    PressKey(window(), VK_TAB);
    TypeText(window(), "secret");
    PressKey(window(), VK_RETURN);
    ASSERT_TRUE(converse("Welcome, FRED."));
    stream_.clear();

    // The cursor starts in the first field, alpha shift.
    TypeText(window(), "abc");
    PressKey(window(), VK_RETURN, Shift::Extended);  // Field Exit
    for (int i = 0; i < 6; ++i) PressKey(window(), VK_TAB);
    // Signed numeric: Field Minus puts the digits right and the minus on the sign position.
    TypeText(window(), "345");
    PressKey(window(), VK_SUBTRACT);
    // Monocase, then mandatory enter.
    TypeText(window(), "xy");
    PressKey(window(), VK_RETURN, Shift::Extended);
    TypeText(window(), "m");
    PressKey(window(), VK_RETURN, Shift::Extended);
    // Numeric only with right adjust and zero fill: Field Minus fills with zeros and marks the last
    // digit negative.
    TypeText(window(), "12");
    PressKey(window(), VK_SUBTRACT);
    // Field Exit required: the last place typed holds the cursor until Field Exit, which leaves the data
    // whole and passes the bypass field.
    TypeText(window(), "0123456789");
    PressKey(window(), VK_RETURN, Shift::Extended);
    PressKey(window(), 'D', Shift::Ctrl);  // Dup
    PressKey(window(), VK_RETURN);

    ASSERT_TRUE(converse("Alpha shift=abc"));
    const std::vector<Bytes> records = takeRecords();
    ASSERT_EQ(records.size(), 1u);
    const Bytes expected = Wire(
        "00 4F 12 A0 00 00 04 00 00 03"  // Put/Get answered
        " 05 1E F1"  // the Dup field full, the cursor skipped round to the first field; Enter
        " 11 05 1E 81 82 83"
        " 11 0C 1E 40 40 40 40 40 40 F3 F4 D5"
        " 11 0D 1E E7 E8"
        " 11 0E 1E 94"
        " 11 0F 1E F0 F0 F0 F0 F0 F0 F0 F0 F1 D2"
        " 11 10 1E F0 F1 F2 F3 F4 F5 F6 F7 F8 F9"
        " 11 12 1E 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C");
    EXPECT_EQ(test::Hex(records[0]), test::Hex(expected));
    TakeScreenshot("tn5250-practice-form");
}

}  // namespace
}  // namespace vantro::system_test
