/*
 * Checks what the terminal sends back when the host asks about its state. Answer empties the
 * recorded wire, feeds the request through the parser and returns the bytes sent in reply. Session
 * state lasts through a test, so cursor moves, margins and modes from one call show up in the
 * reports of later ones. One case skips the parser and hands its parameters straight to
 * VtReportSetting.
 */
#include "engine/vt/vt_reports.h"

#include <gmock/gmock.h>

#include "engine/vt/vt_parser.h"
#include "engine/vt/vt_state.h"
#include "engine/vt/vt_terminal.h"
#include "tests/support/recording_frontend.h"

namespace vantro::test {
namespace {

class VtReports : public ::testing::Test {
protected:
    Session& session = StartSession(SessionType::TerminalTelnet);
    VtState& state = VtStateOf(session);

    void SetUp() override { VtStartSession(session); }

    // What the session answers to the bytes.
    std::string Answer(std::string_view bytes) {
        Recorded().wire.clear();
        VtDriveParser(session, AsBytes(bytes));
        return std::string(AsText(Recorded().wire));
    }

    void EightBit(VtTerminalType type) {
        session.block().vt.terminalType = type;
        state.eightBitControls = true;
    }
};

TEST_F(VtReports, RequestsInOneReadAreAnsweredInOrder) {
    // The position report must already show the move to 3;7 made earlier in the same read, so
    // requests cannot be answered ahead of the bytes before them.
    EXPECT_EQ(Answer("\x1b[5n\x1b[3;7H\x1b[6n\x1b[c"), "\x1b[0n\x1b[3;7R\x1b[?62;1;2;6;7;8;9c");
}

TEST_F(VtReports, IntroducersFollowTheTerminalTypeAndEightBitControls) {
    EightBit(VtTerminalType::Vt420);
    EXPECT_EQ(Answer("\x1b[2;4H\x1b[6n"),
              "\x9b"
              "2;4R");
    state.eightBitControls = false;
    EXPECT_EQ(Answer("\x1b[6n"), "\x1b[2;4R");
    EightBit(VtTerminalType::Vt102);
    EXPECT_EQ(Answer("\x1b[6n"), "\x1b[2;4R") << "a VT102 has no 8-bit controls";
    EightBit(VtTerminalType::Vt220);
    // Both ends of the reply change form: 0x90 replaces ESC P and 0x9C replaces ESC \.
    EXPECT_EQ(Answer("\x1b[4m\x1bP$qm\x1b\\"),
              "\x90"
              "0$r4m\x9c");
}

TEST_F(VtReports, DeviceAttributesByTerminalType) {
    struct Case {
        VtTerminalType type;
        std::string_view reply;
    };
    const Case cases[] = {{VtTerminalType::Vt52, ""},
                          {VtTerminalType::Vt100, "\x1b[?1;2c"},
                          {VtTerminalType::Vt102, "\x1b[?6c"},
                          {VtTerminalType::Vt420, "\x1b[?64;1;2;6;7;8;9;15;18;19;21c"}};
    for (const Case& test : cases) {
        session.block().vt.terminalType = test.type;
        EXPECT_EQ(Answer("\x1b[c"), test.reply) << static_cast<int>(test.type);
    }
    // The terminal is still the VT420 from the last round of the loop.
    EXPECT_EQ(Answer("\x1b[>c\x1b[=c"), "\x1b[>41;20;0c\x1bP!|00040200\x1b\\");
}

TEST_F(VtReports, StatusStringsRepeatTheRequestButNoControl) {
    EXPECT_EQ(Answer("\x1b[3;20r\x1bP$qr\x1b\\"), "\x1bP0$r3;20r\x1b\\");
    EXPECT_EQ(Answer("\x1b[1\"q\x1bP$q\"\x7fq\x1b\\"), "\x1bP0$r1\"q\x1b\\");
    EXPECT_EQ(Answer("\x1bP$q\x85m\x1b\\"), "\x1bP0$r0m\x1b\\");
    EXPECT_EQ(Answer("\x1b[64;1\"p\x1bP$q\"p\x1b\\"), "\x1bP0$r64;1\"p\x1b\\");
    EXPECT_EQ(Answer("\x1bP$qz\x1b\\"), "");
    // Reports built from parameters given straight to the executor leave controls out as well.
    Recorded().wire.clear();
    // The bytes to repeat run up to the -1. Copied unchanged, 27, 13 and 155 would put an ESC, a
    // CR and a CSI into the host's input.
    VtReportSetting(session, {687, 'm', 27, 13, 155, -1});
    EXPECT_EQ(std::string(AsText(Recorded().wire)), "\x1bP0$r0m\x1b\\");
}

TEST_F(VtReports, TabStopsAndCursorInformation) {
    // Columns count from 1 in the report, so the stops eight columns apart begin at 9.
    EXPECT_EQ(Answer("\x1b[2$w"), "\x1bP2$u9/17/25/33/41/49/57/65/73\x1b\\");
    EXPECT_EQ(Answer("\x1b[3g\x1b[2$w"), "\x1bP2$u\x1b\\");
    // The rendition is sent as a character, 64 plus its bits: bold (1) and reverse (8) make 73,
    // the letter I.
    EXPECT_EQ(Answer("\x1b[?7h\x1b[5;6H\x1b[1;7m\x1b[1$w"), "\x1bP1$u5;6;1;I;@;H;0;2;OB0%5%5\x1b\\");
}

TEST_F(VtReports, ModeReports) {
    EXPECT_EQ(Answer("\x1b[?3$p"), "\x1b[?3;2$y");
    EXPECT_EQ(Answer("\x1b[?3h\x1b[?3$p"), "\x1b[?3;1$y");
    // The second number is 1 for set, 2 for reset, 4 for permanently reset and 0 for a mode that
    // the terminal does not know.
    EXPECT_EQ(Answer("\x1b[4h\x1b[4$p\x1b[7$p\x1b[?99$p"), "\x1b[4;1$y\x1b[7;4$y\x1b[?99;0$y");
}

TEST_F(VtReports, RectangleChecksums) {
    // The top row 5 lies below the bottom row 2, so there is no rectangle to sum and no reply.
    EXPECT_EQ(Answer("\x1b[1;1;5;1;2;80*y"), "");
    // The checksum is the negated 16-bit sum: A and B give 41 + 42 = 83 in hexadecimal, and 10000
    // - 83 = FF7D. With the 78 blanks of the next case the sum is A43, which gives F5BD.
    EXPECT_EQ(Answer("AB\x1b[9;1;1;1;1;2*y"), "\x1bP9!~FF7D\x1b\\");
    EXPECT_EQ(Answer("\x1b[9;1;1;1;1;9999*y"),
              "\x1bP9!~"
              "F5BD\x1b\\")
        << "blanks count, up to the last column";
}

TEST_F(VtReports, TheColourTableGivesEachLogicalColourInPercent) {
    const std::string reply = Answer("\x1b[2$u\x1b[1$u");
    // Each entry holds the colour's number, 2 for RGB and three percentages, so colour 0 is 0,
    // 100, 0.
    EXPECT_TRUE(reply.starts_with("\x1bP2$s0;2;0;100;0/1;2;6;93;0/")) << reply;
    EXPECT_TRUE(reply.ends_with("0/15;2;94;5;100\x1b\\")) << "and nothing for the terminal state";
}

TEST_F(VtReports, TheAnswerbackIsSentDecoded) {
    // The profile keeps the answerback in key notation; ^M goes out as a carriage return.
    session.profile.vtAnswerback = "unit 7^M";
    EXPECT_EQ(Answer("\x05"), "unit 7\r");
}

TEST_F(VtReports, ResetsWithAReplyNumber) {
    EXPECT_EQ(Answer("\x1b[5+p"), "\x1bP5*q");
    EXPECT_EQ(Answer("\x1b[+p"), "");
}

TEST_F(VtReports, OtherStatusReports) {
    EXPECT_EQ(Answer("\x1b[?15n\x1b[?25n\x1b[?26n\x1b[?63;4n"),
              "\x1b[?10n\x1b[?20n\x1b[?27;1;0;3n\x1bP4!~0000\x1b\\");
    EXPECT_EQ(Answer("\x1b[&u"), "\x1bP1!uA\x1b\\");
    // The query now repeats the set that the host assigned just before it in the same read.
    EXPECT_EQ(Answer("\x1bP0!u%5\x1b\\\x1b[&u"), "\x1bP0!u%5\x1b\\");
    EXPECT_EQ(Answer("\x1b[\"v"), "\x1b[24;80;1;1;1\"w");
}

}  // namespace
}  // namespace vantro::test
