#include "engine/host/line_mode.h"

#include <gmock/gmock.h>

#include "tests/support/recording_frontend.h"
#include "tests/support/test_data.h"

namespace vantro::test {
namespace {

constexpr Byte kBackspace = 8;
constexpr Byte kCarriageReturn = 13;

class LineMode : public ::testing::Test {
protected:
    Session& session = LineModeSession();
    ScbVt& vt = session.block().vt;

    static Session& LineModeSession() {
        Session& started = StartSession(SessionType::TerminalTelnet);
        started.block().vt.localEcho = true;
        std::fill_n(started.planes().characters.begin(), kStandardPlaneSize, ' ');
        return started;
    }

    std::string Row(int row, int count = 8) const {
        return std::string(AsText(session.planes().characters.subspan(row * kVtRowLength, count)));
    }

    // A VT session hands what it receives to the VT parser; a 3270 session outside block mode is the
    // teletype.
    void ShowAsTeletype() {
        session.profile.type = SessionType::Terminal3270;
        session.block().options.blockMode = false;
    }

    void Type(std::string_view text) {
        for (const char character : text) LineModeKey(session, static_cast<Byte>(character));
    }
};

TEST_F(LineMode, ControlsMoveTheCursorWithinTheRow) {
    struct Case {
        int column;
        int code;
        int expected;
    };
    const Case cases[] = {{78, 9, 79}, {3, 9, 8}, {8, 9, 16}, {0, 8, 0}, {5, 8, 4}, {40, 13, 0}, {5, 1, 5}};
    for (const Case& test : cases) {
        vt.cursorColumn = test.column;
        vt.cursorRow = 2;
        EXPECT_EQ(NvtWriteChar(session, test.code), 2 * kVtRowLength + test.expected) << test.code;
    }
}

TEST_F(LineMode, TextWrapsAtTheRowEndAndScrollsOnTheLastRow) {
    ShowAsTeletype();
    vt.cursorRow = 23;
    vt.cursorColumn = 79;
    NvtDisplay(session, Wire("41 42"));
    EXPECT_EQ(vt.cursorRow, 23);
    EXPECT_EQ(Row(23, 2), "B ");
    EXPECT_EQ(std::string(AsText(session.planes().characters.subspan(22 * kVtRowLength + 79, 1))), "A");
}

TEST_F(LineMode, AFormFeedBlanksTheWholePlaneAndHomesTheCursor) {
    ShowAsTeletype();
    std::fill_n(session.planes().characters.begin(), kStandardPlaneSize, 'x');
    vt.cursorRow = 5;
    NvtDisplay(session, Wire("0C"));
    const auto plane = session.planes().characters.first(kStandardPlaneSize);
    EXPECT_EQ(std::count(plane.begin(), plane.end(), ' '), kStandardPlaneSize);
    EXPECT_EQ(session.screen().cursor, 0);
}

TEST_F(LineMode, AVt52SessionShowsSevenBitCharacters) {
    session.profile.vtTerminalType = VtTerminalType::Vt52;
    vt.terminalType = VtTerminalType::Vt52;
    NvtDisplay(session, Wire("C1"));
    EXPECT_EQ(Row(0, 1), "A");
}

TEST_F(LineMode, TheFirstHostDataIsAnnouncedOnce) {
    NvtDisplay(session, Wire("41"));
    NvtDisplay(session, Wire("42"));
    EXPECT_EQ(Recorded().announcements, 1);
    EXPECT_TRUE(session.screen().hostDataReceived);
}

TEST_F(LineMode, AHostThatNegotiatedNothingGetsWholeEchoedLines) {
    Type("ab");
    EXPECT_TRUE(Recorded().wire.empty());
    LineModeFunction(session, FunctionCode::Enter);
    EXPECT_EQ(AsText(Recorded().wire), "ab\r\n");
    EXPECT_EQ(Row(0, 3), "ab ");
    EXPECT_EQ(vt.cursorRow, 1);
    EXPECT_EQ(vt.inputLineLength, 0);
}

TEST_F(LineMode, AHostThatNegotiatedGetsEachCharacterAtOnce) {
    vt.negotiationSeen = true;
    vt.localEcho = false;
    Type("a\xFF");
    LineModeFunction(session, FunctionCode::Enter);
    EXPECT_EQ(AsText(Recorded().wire), "a\xFF\xFF\r\n");
    EXPECT_EQ(Row(0, 2), "  ");
}

TEST_F(LineMode, TypingPastTheLastColumnOverwritesItAndIsNotCounted) {
    vt.cursorColumn = 77;
    vt.inputLineLength = 0;
    Type("xyz!");
    EXPECT_EQ(std::string(AsText(session.planes().characters.subspan(77, 3))), "xy!");
    EXPECT_EQ(vt.inputLineLength, 2);
    LineModeFunction(session, FunctionCode::Enter);
    EXPECT_EQ(AsText(Recorded().wire), "xy\r\n");
}

TEST_F(LineMode, BackspaceErasesWhatWasTypedAndBeepsAtTheLineStart) {
    Type("ab");
    LineModeKey(session, kBackspace);
    EXPECT_EQ(Row(0, 2), "a ");
    EXPECT_EQ(Recorded().beeps, 0);
    LineModeKey(session, kBackspace);
    LineModeKey(session, kBackspace);
    EXPECT_EQ(Recorded().beeps, 1);
    EXPECT_EQ(vt.cursorColumn, 0);
    LineModeKey(session, kCarriageReturn);
    EXPECT_EQ(AsText(Recorded().wire), "\r\n");
}

}  // namespace
}  // namespace vantro::test
