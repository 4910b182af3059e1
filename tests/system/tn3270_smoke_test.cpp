// The real program as a 3270 terminal against a scripted host on loopback, in both builds: negotiation,
// screens, keys, queries, screen sizes and the host list. What it sends is compared byte for byte.
#include <gmock/gmock.h>

#include "shared/text.h"
#include "tests/support/test_data.h"
#include "tests/system/harness/harness.h"

namespace vantro::system_test {
namespace {

using test::Wire;

constexpr std::size_t kWindow = 16;
constexpr std::size_t kCharacterPlane = 19672;
constexpr std::size_t kScreenSize = 2440;
constexpr std::size_t kKeyboardLock = 2464;
constexpr std::size_t kRows = 2552;
constexpr std::size_t kColumns = 2556;
constexpr std::size_t kDeviceName = 6141;
constexpr std::size_t kConnectionNumber = 6776;

// Behind its header: "NAME" in a protected field, an input field of 13 places with the cursor at its start.
const Bytes kNameForm = Wire("F5 C3 11 40 40 1D 60 'NAME' 1D 40 13 11 40 D4 1D 60");

Bytes Tn3270eRecord(const Bytes& data) {
    Bytes record = Wire("00 00 00 00 00");
    Append(record, data);
    return test::TelnetRecord(record);
}

class Tn3270 : public testing::Test {
protected:
    void start(std::string_view profile) {
        WriteSettingsFile("[Default]\r\nSession Terminal Type=1\r\n" + std::string(profile));
        program_.emplace(DistPath("VANTRO32.EXE"), Format("127.0.0.1 %i", host_.port()));
        ASSERT_TRUE(host_.accept());
        ASSERT_TRUE(block_.waitUntilOpen());
    }

    std::string screen() const {
        return test::FromEbcdic(
            block_.bytesAt(kCharacterPlane, static_cast<std::size_t>(block_.int32At(kScreenSize))));
    }
    HWND window() const { return static_cast<HWND>(LongToHandle(block_.int32At(kWindow))); }
    bool waitForScreen(std::string_view text) {
        return WaitFor([&] { return Contains(screen(), text) && block_.int32At(kKeyboardLock) == 0; },
                       Format("the screen to show \"%.*s\"", static_cast<int>(text.size()), text.data()));
    }

    // The host's side of TN3270E as far as the first screen.
    void negotiateTn3270e(std::string_view deviceRequest) {
        ASSERT_TRUE(host_.send(Wire("FF FD 28")));
        ASSERT_TRUE(host_.expect(Wire("FF FB 28")));
        ASSERT_TRUE(host_.send(Wire("FF FA 28 08 02 FF F0")));
        ASSERT_TRUE(host_.expect(AsBytes(deviceRequest)));
    }

    LoopbackHost host_;
    std::optional<Program> program_;
    SharedSessionBlock block_{0};
};

TEST_F(Tn3270, NegotiatesTn3270eWithANamedLuAndSendsTheTypedField) {
    start("LU Name=LU01\r\n");
    negotiateTn3270e("\xFF\xFA\x28\x02\x07IBM-3278-2-E\x01LU01\xFF\xF0");
    ASSERT_TRUE(host_.send("\xFF\xFA\x28\x02\x04IBM-3278-2-E\x01LU01\xFF\xF0"));
    ASSERT_TRUE(host_.expect(Wire("FF FA 28 03 07 00 02 04 FF F0")));
    ASSERT_TRUE(host_.send(Wire("FF FA 28 03 04 FF F0")));
    ASSERT_TRUE(host_.send(Tn3270eRecord(kNameForm)));
    ASSERT_TRUE(waitForScreen("NAME"));
    EXPECT_EQ(block_.textAt(kDeviceName, 4), "LU01");

    TypeText(window(), "abc");
    PressKey(window(), VK_RETURN);
    // The AID, the cursor behind the typed text, and the one modified field.
    EXPECT_TRUE(host_.expect(Wire("7D 40 C9 11 40 C6 81 82 83 FF EF")));
    TakeScreenshot("tn3270e-form");
}

TEST_F(Tn3270, FallsBackToTerminalTypeNegotiationAfterARejection) {
    start("");
    negotiateTn3270e("\xFF\xFA\x28\x02\x07IBM-3278-2-E\xFF\xF0");
    // Reason 4: the device type is not supported.
    ASSERT_TRUE(host_.send(Wire("FF FA 28 02 06 05 04 FF F0")));
    ASSERT_TRUE(host_.expect(Wire("FF FC 28")));
    ASSERT_TRUE(host_.send(Wire("FF FD 18")));
    ASSERT_TRUE(host_.expect(Wire("FF FB 18")));
    ASSERT_TRUE(host_.send(Wire("FF FA 18 01 FF F0")));
    Bytes terminalType = Wire("FF FA 18 00");
    Append(terminalType, AsBytes("IBM-3279-2-E"));
    Append(terminalType, Wire("FF F0"));
    ASSERT_TRUE(host_.expect(terminalType));
    ASSERT_TRUE(host_.send(Wire("FF FD 19 FF FB 19 FF FD 00 FF FB 00")));
    ASSERT_TRUE(host_.expect(Wire("FF FB 19 FF FD 19 FF FB 00 FF FD 00")));
    ASSERT_TRUE(host_.send(test::TelnetRecord(kNameForm)));
    ASSERT_TRUE(waitForScreen("NAME"));
    EXPECT_EQ(block_.int32At(kConnectionNumber), 1);

    // A query is answered with the summary and the usable area among the replies.
    ASSERT_TRUE(host_.send(test::TelnetRecord(Wire("F3 00 05 01 FF 02"))));
    const Bytes reply = host_.receive();
    EXPECT_THAT(test::Hex(reply), testing::StartsWith("88"));
    EXPECT_THAT(test::Hex(reply), testing::HasSubstr("81 80"));
    EXPECT_THAT(test::Hex(reply), testing::HasSubstr("81 81"));
    EXPECT_THAT(test::Hex(reply), testing::EndsWith("FF EF"));
}

struct ScreenSize {
    const char* profile;
    const char* terminalType;
    int rows;
    int columns;
};

class Tn3270Sizes : public Tn3270, public testing::WithParamInterface<ScreenSize> {};

TEST_P(Tn3270Sizes, EraseWriteAlternateTakesTheModelsSize) {
    const ScreenSize& size = GetParam();
    start(size.profile);
    ASSERT_TRUE(host_.send(Wire("FF FD 28")));
    ASSERT_TRUE(host_.expect(Wire("FF FB 28")));
    ASSERT_TRUE(host_.send(Wire("FF FA 28 08 02 FF F0")));
    ASSERT_TRUE(host_.expect(Format("\xFF\xFA\x28\x02\x07%s\xFF\xF0", size.terminalType)));
    ASSERT_TRUE(host_.send(Format("\xFF\xFA\x28\x02\x04%s\x01LU02\xFF\xF0", size.terminalType)));
    ASSERT_TRUE(host_.expect(Wire("FF FA 28 03 07 00 02 04 FF F0")));
    ASSERT_TRUE(host_.send(Wire("FF FA 28 03 04 FF F0")));

    ASSERT_TRUE(host_.send(Tn3270eRecord(Wire("7E C3 'WIDE'"))));
    ASSERT_TRUE(waitForScreen("WIDE"));
    EXPECT_EQ(block_.int32At(kRows), size.rows);
    EXPECT_EQ(block_.int32At(kColumns), size.columns);
    ASSERT_TRUE(host_.send(Tn3270eRecord(Wire("F5 C3 'NARROW'"))));
    ASSERT_TRUE(waitForScreen("NARROW"));
    EXPECT_EQ(block_.int32At(kRows), 24);
    EXPECT_EQ(block_.int32At(kColumns), 80);
}

INSTANTIATE_TEST_SUITE_P(
    Models, Tn3270Sizes,
    testing::Values(ScreenSize{"Terminal Type=2\r\n", "IBM-3278-2-E", 24, 80},
                    ScreenSize{"Terminal Type=3\r\n", "IBM-3278-3-E", 32, 80},
                    ScreenSize{"Terminal Type=4\r\n", "IBM-3278-4-E", 43, 80},
                    ScreenSize{"Terminal Type=5\r\n", "IBM-3278-5-E", 27, 132},
                    ScreenSize{"Terminal Type=5\r\n3270 Special=On\r\n3270 Rows=30\r\n3270 Cols=100\r\n",
                               "IBM-3278-5-E", 30, 100}));

TEST(Tn3270HostList, TriesTheNextHostAndReconnectsAfterTheHostCloses) {
    LoopbackHost host;
    // The host listens on 127.0.0.1 only, so the first host of the list refuses and the second is tried
    // without a message.
    WriteSettingsFile(
        Format("[Default]\r\nSession Terminal Type=1\r\nOn Disconnect=2\r\n"
               "Gateway Name=127.0.0.2;127.0.0.1\r\nIP Port=%i\r\n",
               host.port()));
    Program program(DistPath("VANTRO32.EXE"), "-p Default");
    ASSERT_TRUE(host.accept());
    ASSERT_TRUE(host.send(Wire("FF FD 28")));
    ASSERT_TRUE(host.expect(Wire("FF FB 28")));
    host.close();
    // The profile reconnects when the host ends the session.
    ASSERT_TRUE(host.accept());
    ASSERT_TRUE(host.send(Wire("FF FD 28")));
    EXPECT_TRUE(host.expect(Wire("FF FB 28")));
}

}  // namespace
}  // namespace vantro::system_test
