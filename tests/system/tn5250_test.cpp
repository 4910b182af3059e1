// The real program as a 5250 terminal against a scripted host on loopback: the device type it names,
// screens, typed fields and the query. What it sends is compared byte for byte.
#include <algorithm>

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
constexpr std::size_t kCursor = 2448;
constexpr std::size_t kMessageWaiting = 2460;
constexpr std::size_t kKeyboardLock = 2464;
constexpr std::size_t kRows = 2552;
constexpr std::size_t kColumns = 2556;

constexpr Byte kInvite = 0x01, kPutGet = 0x03, kCancelInvite = 0x0A, kMessageLightOn = 0x0B,
               kMessageLightOff = 0x0C;

// A record as the host frames it: the length, the record type, the header and the opcode, then the data.
Bytes Record5250(std::string_view data, Byte opcode = kPutGet) {
    Bytes record = Wire("00 00 12 A0 00 00 04 00 00 00");
    record.back() = opcode;
    Append(record, Wire(data));
    StoreWord(record, 0, static_cast<unsigned>(record.size()));
    return test::TelnetRecord(record);
}

// The client's answer to a TERMINAL-TYPE SEND.
Bytes TerminalTypeIs(std::string_view name) {
    Bytes answer = Wire("FF FA 18 00");
    Append(answer, AsBytes(name));
    Append(answer, Wire("FF F0"));
    return answer;
}

// Clear Unit, then a Write To Display that unlocks the keyboard: "NAME" at row 1 column 1 and an
// input field of five places behind it, at row 1 column 7.
const Bytes kNameForm =
    Record5250("04 40 04 11 00 08 01 03 00 00 00 11 01 01 'NAME' 11 01 06 1D 40 00 20 00 05");
// The same with a numeric-only field.
const Bytes kNumberForm =
    Record5250("04 40 04 11 00 08 01 03 00 00 00 11 01 01 'NUMBER' 11 01 08 1D 43 00 24 00 05");

class Tn5250 : public testing::Test {
protected:
    // Starts the program on a 5250 profile and plays the host's side of the negotiation until the
    // session is in block mode, checking the device type that the program names first.
    void start(std::string_view profile, std::string_view terminalType) {
        ASSERT_NO_FATAL_FAILURE(connect(profile));
        ASSERT_TRUE(askTerminalType(terminalType));
        ASSERT_TRUE(agreeRecordOptions());
    }

    void connect(std::string_view profile) {
        WriteSettingsFile("[Default]\r\nSession Terminal Type=4\r\n" + std::string(profile));
        program_.emplace(DistPath("VANTRO32.EXE"), Format("127.0.0.1 %i", host_.port()));
        ASSERT_TRUE(host_.accept());
        ASSERT_TRUE(block_.waitUntilOpen());
        ASSERT_TRUE(host_.send(Wire("FF FD 18")));
        ASSERT_TRUE(host_.expect(Wire("FF FB 18")));
    }

    // END-OF-RECORD and BINARY both ways, which puts the session in block mode.
    bool agreeRecordOptions() {
        return host_.send(Wire("FF FD 19 FF FB 19 FF FD 00 FF FB 00")) &&
               host_.expect(Wire("FF FB 19 FF FD 19 FF FB 00 FF FD 00"));
    }

    bool askTerminalType(std::string_view name) {
        return host_.send(Wire("FF FA 18 01 FF F0")) && host_.expect(TerminalTypeIs(name));
    }

    std::string row(int number) const {
        return screen().substr(static_cast<std::size_t>(number - 1) * 80, 80);
    }
    std::string screen() const {
        return test::FromEbcdic(
            block_.bytesAt(kCharacterPlane, static_cast<std::size_t>(block_.int32At(kScreenSize))));
    }
    HWND window() const { return static_cast<HWND>(LongToHandle(block_.int32At(kWindow))); }
    bool waitForLock(int code) {
        return WaitFor([&] { return block_.int32At(kKeyboardLock) == code; },
                       Format("keyboard lock %i", code));
    }
    // Nothing arrives from the program for a while.
    bool staysSilent() {
        Sleep(500);
        const Bytes sent = host_.poll();
        EXPECT_EQ(test::Hex(sent), "");
        return sent.empty();
    }
    bool waitForScreen(std::string_view text) {
        return WaitFor([&] { return Contains(screen(), text) && block_.int32At(kKeyboardLock) == 0; },
                       Format("the screen to show \"%.*s\"", static_cast<int>(text.size()), text.data()));
    }

    LoopbackHost host_;
    std::optional<Program> program_;
    SharedSessionBlock block_{0};
};

TEST_F(Tn5250, NamesItsDeviceShowsTheFormAndSendsTheTypedField) {
    start("Terminal Type=2\r\n", "IBM-3179-2");
    ASSERT_TRUE(host_.send(kNameForm));
    ASSERT_TRUE(waitForScreen("NAME"));
    EXPECT_EQ(block_.int32At(kRows), 24);
    EXPECT_EQ(block_.int32At(kColumns), 80);

    TypeText(window(), "abc");
    PressKey(window(), VK_RETURN);
    // The cursor behind the typed text, the Enter AID, and the one modified field from its start.
    EXPECT_TRUE(host_.expect(Wire("00 13 12 A0 00 00 04 00 00 03 01 0A F1 11 01 07 81 82 83 FF EF")));
    TakeScreenshot("tn5250-form");
}

TEST_F(Tn5250, ClearUnitAlternateTakesTheWideScreenAndTheQueryNamesTheDevice) {
    start("Terminal Type=5\r\n", "IBM-3477-FC");
    ASSERT_TRUE(host_.send(Record5250("04 20 00 04 11 00 08 11 1B 81 'WIDE'")));
    ASSERT_TRUE(waitForScreen("WIDE"));
    EXPECT_EQ(block_.int32At(kRows), 27);
    EXPECT_EQ(block_.int32At(kColumns), 132);
    // "WIDE" ends in the last position of the 27 x 132 screen.
    EXPECT_EQ(screen().substr(27 * 132 - 4), "WIDE");

    ASSERT_TRUE(host_.send(Record5250("04 F3 00 05 D9 70 00")));
    Bytes stream = host_.receive();
    const std::vector<Bytes> replies = test::TakeTelnetRecords(stream);
    ASSERT_EQ(replies.size(), 1u);
    const Bytes& reply = replies[0];
    ASSERT_EQ(reply.size(), 71u);
    EXPECT_EQ(test::Hex(ByteView(reply).first(10)), "00 47 12 A0 00 00 04 00 00 03");
    EXPECT_EQ(test::Hex(ByteView(reply).subspan(10, 13)), "00 00 88 00 3A D9 70 80 06 00 02 02 00");
    // The device type and model in EBCDIC, and the flag byte of a wide-screen display.
    EXPECT_EQ(test::Hex(ByteView(reply).subspan(40, 7)), "F3 F4 F7 F7 40 C6 C3");
    EXPECT_EQ(reply[60], 0x31);

    ASSERT_TRUE(host_.send(Record5250("04 40 04 11 00 08 11 01 01 'NARROW'")));
    ASSERT_TRUE(waitForScreen("NARROW"));
    EXPECT_EQ(block_.int32At(kRows), 24);
    EXPECT_EQ(block_.int32At(kColumns), 80);
}

TEST_F(Tn5250, FurtherTerminalTypeRequestsStepDownThroughTheOlderDevices) {
    ASSERT_NO_FATAL_FAILURE(connect("Terminal Type=5\r\n"));
    for (const char* name : {"IBM-3477-FC", "IBM-3179-2", "IBM-5292-2", "IBM-5251-11", "IBM-5251-11"}) {
        ASSERT_TRUE(askTerminalType(name)) << name;
    }
}

TEST_F(Tn5250, RefusesTn3270eAndStaysALineTerminalUntilTheRecordOptionsAreAgreed) {
    ASSERT_NO_FATAL_FAILURE(connect(""));
    ASSERT_TRUE(host_.send(Wire("FF FD 28")));
    ASSERT_TRUE(host_.expect(Wire("FF FC 28")));
    // Still in line mode: the host's text shows as it comes, with no record end behind it.
    ASSERT_TRUE(host_.send("Sign on\r\n"));
    ASSERT_TRUE(WaitFor(
        [&] {
            const ByteView plane = block_.bytesAt(kCharacterPlane, 132);
            return std::string(plane.begin(), plane.end()).starts_with("Sign on");
        },
        "the line-mode text"));

    ASSERT_TRUE(askTerminalType("IBM-3179-2"));
    ASSERT_TRUE(agreeRecordOptions());
    ASSERT_TRUE(host_.send(kNameForm));
    EXPECT_TRUE(waitForScreen("NAME"));
}

TEST_F(Tn5250, ARecordSplitInsideADoubledIacArrivesWhole) {
    start("", "IBM-3179-2");
    // Transparent data of two 0xFF bytes, each doubled on the wire, and the split between the two
    // bytes of the first pair.
    const Bytes record = Record5250("04 40 04 11 00 08 11 01 01 10 00 02 FF FF 'SPLIT'");
    const auto pair = std::ranges::search(record, Wire("FF FF FF FF"));
    ASSERT_FALSE(pair.empty());
    const auto split = static_cast<std::size_t>(pair.begin() - record.begin()) + 1;
    ASSERT_TRUE(host_.send(ByteView(record).first(split)));
    Sleep(300);
    ASSERT_TRUE(host_.send(ByteView(record).subspan(split)));
    ASSERT_TRUE(waitForScreen("SPLIT"));
    EXPECT_EQ(test::Hex(block_.bytesAt(kCharacterPlane, 3)), "FF FF E2");
}

TEST_F(Tn5250, AnOperatorErrorIsReportedToTheHostAndResetFreesTheKeyboard) {
    start("", "IBM-3179-2");
    ASSERT_TRUE(host_.send(kNumberForm));
    ASSERT_TRUE(waitForScreen("NUMBER"));

    // A letter in a numeric-only field: error 0009, and the keyboard waits for Reset.
    TypeText(window(), "a");
    EXPECT_TRUE(host_.expect(Wire("00 0C 12 A0 00 00 04 01 00 00 00 09 FF EF")));
    ASSERT_TRUE(waitForLock(6));
    TypeText(window(), "1");
    PressKey(window(), VK_RETURN);
    EXPECT_TRUE(staysSilent());
    TakeScreenshot("tn5250-operator-error");

    PressKey(window(), VK_ESCAPE);
    ASSERT_TRUE(waitForLock(0));
    TypeText(window(), "1");
    PressKey(window(), VK_RETURN);
    EXPECT_TRUE(host_.expect(Wire("00 11 12 A0 00 00 04 00 00 03 01 0A F1 11 01 09 F1 FF EF")));
}

TEST_F(Tn5250, TheErrorLineShowsTheHostsMessageUntilReset) {
    start("", "IBM-3179-2");
    ASSERT_TRUE(host_.send(kNameForm));
    ASSERT_TRUE(waitForScreen("NAME"));
    // Write Error Code: the message takes the last row, the keyboard stays locked.
    ASSERT_TRUE(host_.send(Record5250("04 21 22 'Name not known.' 20")));
    ASSERT_TRUE(WaitFor([&] { return Contains(row(24), "Name not known."); }, "the error line"));
    ASSERT_TRUE(waitForLock(1));
    TakeScreenshot("tn5250-error-line");

    PressKey(window(), VK_ESCAPE);
    ASSERT_TRUE(waitForLock(0));
    EXPECT_EQ(TrimTrailingBlanks(row(24)), "");
    TypeText(window(), "ann");
    PressKey(window(), VK_RETURN);
    EXPECT_TRUE(host_.expect(Wire("00 13 12 A0 00 00 04 00 00 03 01 0A F1 11 01 07 81 95 95 FF EF")));
}

TEST_F(Tn5250, SystemRequestSendsTheLineTypedOnTheErrorRow) {
    start("", "IBM-3179-2");
    ASSERT_TRUE(host_.send(kNameForm));
    ASSERT_TRUE(waitForScreen("NAME"));
    TypeText(window(), "x");

    PressKey(window(), VK_ESCAPE, Shift::Shift);
    // The line takes the last row, with the cursor in its one field.
    ASSERT_TRUE(WaitFor([&] { return block_.int32At(kCursor) == 23 * 80 + 1; }, "the System Request line"));
    // A PF key is refused there with error 0006, which leaves the line.
    PressKey(window(), VK_F3);
    EXPECT_TRUE(host_.expect(Wire("00 0C 12 A0 00 00 04 01 00 00 00 06 FF EF")));
    ASSERT_TRUE(WaitFor([&] { return block_.int32At(kCursor) == 7; }, "the cursor back in the form"));

    PressKey(window(), VK_ESCAPE, Shift::Shift);
    ASSERT_TRUE(WaitFor([&] { return block_.int32At(kCursor) == 23 * 80 + 1; }, "the System Request line"));
    TypeText(window(), "wrk");
    TakeScreenshot("tn5250-system-request");
    PressKey(window(), VK_RETURN);
    // No cursor and no AID: the typed text alone, flagged as a system request.
    EXPECT_TRUE(host_.expect(Wire("00 0D 12 A0 00 00 04 04 00 00 A6 99 92 FF EF")));
    ASSERT_TRUE(waitForLock(0));
    EXPECT_EQ(block_.int32At(kCursor), 7);
    EXPECT_EQ(TrimTrailingBlanks(row(24)), "");
    EXPECT_EQ(row(1).substr(0, 7), "NAME  x");
}

TEST_F(Tn5250, TheHostTurnsTheMessageLightOnAndOff) {
    start("", "IBM-3179-2");
    ASSERT_TRUE(host_.send(kNameForm));
    ASSERT_TRUE(waitForScreen("NAME"));
    ASSERT_TRUE(host_.send(Record5250("", kMessageLightOn)));
    ASSERT_TRUE(WaitFor([&] { return block_.int32At(kMessageWaiting) == 1; }, "the message light"));
    TakeScreenshot("tn5250-message-light");
    ASSERT_TRUE(host_.send(Record5250("", kMessageLightOff)));
    ASSERT_TRUE(WaitFor([&] { return block_.int32At(kMessageWaiting) == 0; }, "the message light to go out"));
    // A Write To Display can light it too (control character 0x01).
    ASSERT_TRUE(host_.send(Record5250("04 11 00 09")));
    EXPECT_TRUE(WaitFor([&] { return block_.int32At(kMessageWaiting) == 1; }, "the message light"));
}

TEST_F(Tn5250, AfterCancelInviteTheKeysSendNothingUntilTheNextInvite) {
    start("", "IBM-3179-2");
    ASSERT_TRUE(host_.send(kNameForm));
    ASSERT_TRUE(waitForScreen("NAME"));
    ASSERT_TRUE(host_.send(Record5250("", kCancelInvite)));
    EXPECT_TRUE(host_.expect(Wire("00 0A 12 A0 00 00 04 00 00 0A FF EF")));

    TypeText(window(), "bob");
    PressKey(window(), VK_RETURN);
    PressKey(window(), VK_F3);
    EXPECT_TRUE(staysSilent());

    ASSERT_TRUE(host_.send(Record5250("04 52 00 00", kInvite)));
    PressKey(window(), VK_RETURN);
    EXPECT_TRUE(host_.expect(Wire("00 13 12 A0 00 00 04 00 00 01 01 0A F1 11 01 07 82 96 82 FF EF")));
}

// Each display attribute with a sample in it, as the colour chart of a 5250 display shows them: colours,
// reverse image, underline, column separators and the hidden fields.
TEST_F(Tn5250, ShowsEachDisplayAttributeAndReadsTheScreenBack) {
    static constexpr const char* kNames[32] = {"green",
                                               "green reverse",
                                               "white",
                                               "white reverse",
                                               "green underline",
                                               "green under rev",
                                               "white underline",
                                               "non-display",
                                               "red",
                                               "red reverse",
                                               "red high",
                                               "red high reverse",
                                               "red underline",
                                               "red under rev",
                                               "red under blink",
                                               "non-display",
                                               "turquoise cs",
                                               "turquoise cs rev",
                                               "yellow cs",
                                               "yellow cs rev",
                                               "turquoise u cs",
                                               "turquoise u cs rev",
                                               "yellow u cs",
                                               "non-display cs",
                                               "pink",
                                               "pink reverse",
                                               "blue",
                                               "blue reverse",
                                               "pink underline",
                                               "pink under rev",
                                               "blue underline",
                                               "non-display"};
    start("", "IBM-3179-2");
    Bytes orders = Wire("04 40 04 11 00 08 11 01 02 22 'Display attributes' 20");
    // Clear Unit leaves an attribute in the first position.
    Bytes plane(24 * 80, 0x00);
    plane[0] = 0x20;
    const auto put = [&](int position, ByteView bytes) {
        std::ranges::copy(bytes, plane.begin() + position);
    };
    put(1, Wire("22 'Display attributes' 20"));
    for (int a = 0; a < 32; ++a) {
        const int row = 3 + a % 16, column = a < 16 ? 1 : 41;
        Bytes text = Wire(Format("20 '%02X' %02X", 0x20 + a, 0x20 + a));
        Append(text, test::Ebcdic(Format(" %-19s", kNames[a])));
        text.push_back(0x20);
        Append(orders, {0x11, static_cast<Byte>(row), static_cast<Byte>(column)});
        Append(orders, text);
        put((row - 1) * 80 + column - 1, text);
    }
    Bytes record = Wire("00 00 12 A0 00 00 04 00 00 03");
    Append(record, orders);
    StoreWord(record, 0, static_cast<unsigned>(record.size()));
    ASSERT_TRUE(host_.send(test::TelnetRecord(record)));
    ASSERT_TRUE(waitForScreen("Display attributes"));
    TakeScreenshot("tn5250-display-attributes");

    // Read Screen gives back every byte of the screen as it stands, attribute bytes and nulls too.
    ASSERT_TRUE(host_.send(Record5250("04 62")));
    Bytes stream = host_.receive();
    ASSERT_TRUE(WaitFor(
        [&] {
            Append(stream, host_.poll());
            return stream.size() >= 10 + plane.size();
        },
        "the whole screen"));
    const std::vector<Bytes> replies = test::TakeTelnetRecords(stream);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(test::Hex(ByteView(replies[0]).first(10)), "07 8A 12 A0 00 00 04 00 00 08");
    EXPECT_EQ(test::Hex(ByteView(replies[0]).subspan(10)), test::Hex(plane));
}

}  // namespace
}  // namespace vantro::system_test
