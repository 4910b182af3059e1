/*
 * Feeds hand-written 5250 records into a session and checks what the interpreter makes of them:
 * screen planes, format table, cursor, keyboard lock and the answers to the host. Records are
 * spelled as hex bytes, with quoted text for characters. Reading Sent() also empties it, so a test
 * discards old answers before the step it wants to watch. Orders count rows and columns from 1
 * while positions count from 0 across 80 columns, so 11 02 01 is position 80.
 */
#include "engine/tn5250/interpreter.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/demo/demo.h"
#include "engine/host/receive.h"
#include "engine/screen/fields.h"
#include "engine/tn5250/keyboard.h"
#include "engine/tn5250/state.h"
#include "tests/engine/tn5250/host.h"

namespace vantro::test {
namespace {

class Interpreter : public ::testing::Test {
protected:
    // Must stay declared before planes and fields, which are initialised from it. Both look into
    // the live session, so a test can read them after another record without fetching them again.
    Session& session = StartSession(SessionType::Terminal5250);
    const ScreenPlanes& planes = session.planes();
    const FieldList& fields = session.fields();
};

TEST_F(Interpreter, WriteToDisplayWritesTextAndBuildsTheFormatTable) {
    // 'Name:' fills 80 to 84, the field's attribute takes 85 and its five positions are 86 to 90.
    // The interpreter itself closes the field with a 0x20 attribute at 91.
    Screen(session, "01 03 00 00 00 11 02 01 'Name:' 1D 40 00 24 00 05 11 03 01 'x'");
    EXPECT_EQ(ScreenText(session, 80, 5), "Name:");
    EXPECT_EQ(planes.characters[85], 0x24);
    EXPECT_EQ(planes.characters[91], 0x20);
    EXPECT_EQ(ScreenText(session, 160, 1), "x");
    ASSERT_EQ(fields.count, 1);
    EXPECT_EQ(fields.entries[0].first, 86);
    EXPECT_EQ(fields.entries[0].length, 5);
    EXPECT_EQ(fields.entries[0].formatWord, 0x4000);
    EXPECT_EQ(fields.entries[0].extendedAttribute, 0x24);
    EXPECT_EQ(session.screen().keyboardLock, KeyboardLock::Free);
    EXPECT_EQ(session.screen().cursor, 86);
    EXPECT_EQ(Recorded().repaints, 1);
    EXPECT_EQ(Recorded().announcements, 1);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(Interpreter, TheCursorGoesHomeOnUnlockUnlessTheHostPlacedIt) {
    // Bit 0x08 of the second control character unlocks and sends the cursor home, to the field at
    // 86. Order 13 (row 3, column 5 is 2 * 80 + 4 = 164) or 14 (row 4, column 2 is 241) overrides
    // home, and 13 wins when both are given. Bit 0x40 suppresses the move. The case before the
    // last two leaves the cursor at 164, so their 1 is set by the record itself.
    const struct {
        const char* controls;
        const char* orders;
        int cursor;
    } cases[] = {
        {"00 08", "", 86},          {"00 08", "13 03 05", 164},
        {"00 08", "14 04 02", 241}, {"00 08", "14 04 02 13 03 05", 164},
        {"00 48", "", 1},           {"00 00", "", 1},
    };
    for (const auto& c : cases) {
        Feed(session, kPutGet,
             std::string("04 40 04 11 ") + c.controls + " 01 03 00 00 00 11 02 06 1D 40 00 24 00 05 " +
                 c.orders);
        EXPECT_EQ(session.screen().cursor, c.cursor) << c.controls << " " << c.orders;
    }
    EXPECT_TRUE(Sent().empty());
}

TEST_F(Interpreter, AFieldAfterRowOneColumnZeroStartsAtPositionZero) {
    // Row 1, column 0 is the place just before position 0: the attribute wraps to the last
    // position, 1919, so that the field can begin in the top left corner.
    Screen(session, "01 03 00 00 00 11 01 00 1D 40 00 22 00 05 'abc'");
    EXPECT_EQ(planes.characters[1919], 0x22);
    EXPECT_EQ(ScreenText(session, 0, 3), "abc");
    EXPECT_EQ(planes.characters[5], 0x20);
    ASSERT_EQ(fields.count, 1);
    EXPECT_EQ(fields.entries[0].first, 0);
    EXPECT_EQ(fields.entries[0].length, 5);
}

TEST_F(Interpreter, TheDefaultEntryGivesWayAndALowerFieldIsPassedOver) {
    Reset5250FormatTable(session);
    Feed(session, kPutGet, "04 11 00 08 11 02 01 1D 40 00 20 00 05");
    ASSERT_EQ(fields.count, 1);
    EXPECT_EQ(fields.entries[0].first, 81);
    // The attribute at 4 would start this field at 5, before the entry at 81. No entry is added
    // and nothing is answered, but the attribute still reaches the screen.
    Feed(session, kPutGet, "04 11 00 08 11 01 05 1D 40 00 20 00 03");
    ASSERT_EQ(fields.count, 1);
    EXPECT_EQ(fields.entries[0].first, 81);
    EXPECT_EQ(planes.characters[4], 0x20);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(Interpreter, TheFirstControlCharacterResetsAndNullsFields) {
    // 40 resets the modified bit of the input field only, 60 that of the bypass field too. 80
    // nulls both fields and leaves their bits set, A0 nulls and resets the input field alone, and
    // E0 nulls the input field but resets both.
    const struct {
        const char* cc1;
        bool inputModified, inputNulled, bypassModified, bypassNulled;
    } cases[] = {
        {"40", false, false, true, false}, {"60", false, false, false, false},
        {"A0", false, true, true, false},  {"80", true, true, true, true},
        {"E0", false, true, false, false},
    };
    for (const auto& c : cases) {
        Screen(session, "01 03 00 00 00 11 02 01 1D 40 00 20 00 03 'abc' 1D 60 00 20 00 03 'def'");
        // Set by hand, since a bypass field cannot be typed into.
        session.fields().entries[0].formatWord |= ffw::kModified;
        session.fields().entries[1].formatWord |= ffw::kModified;
        Feed(session, kPutGet, std::string("04 11 ") + c.cc1 + " 00");
        EXPECT_EQ((fields.entries[0].formatWord & ffw::kModified) != 0, c.inputModified) << c.cc1;
        EXPECT_EQ((fields.entries[1].formatWord & ffw::kModified) != 0, c.bypassModified) << c.cc1;
        EXPECT_EQ(ScreenText(session, 81, 3), c.inputNulled ? "   " : "abc") << c.cc1;
        EXPECT_EQ(ScreenText(session, 85, 3), c.bypassNulled ? "   " : "def") << c.cc1;
        EXPECT_EQ(session.screen().keyboardLock, KeyboardLock::System) << c.cc1;
    }
}

TEST_F(Interpreter, BadOrTruncatedOrdersAreAnsweredAndEndTheRecord) {
    // A truncated order ends the record, so nothing can follow it.
    const struct {
        // Row 0x19 is 25, past the 24 rows. A repeat or erase whose target lies before the current
        // address gives 01 23, as from row 3 back to row 2. Transparent data fails when its
        // length, 0x07D0 or 2000, exceeds the screen or its bytes run out.
        const char* orders;
        // The detail depends on what fails first within an order. For 1D, attribute 0x41 gives 01
        // 30, length zero 01 25, an attribute on the last position 01 28, and a start at 83 inside
        // the field from 81 to 85 gives 01 26.
        const char* detail;
        bool truncated;
    } cases[] = {
        {"11 19 01", "01 22", false},
        {"11 02", "01 22", true},
        {"14 00 05", "01 22", false},
        {"13 02", "01 22", true},
        {"12 01", "01 22", true},
        {"11 03 01 02 02 01 'x'", "01 23", false},
        {"02 03", "01 22", true},
        {"11 03 01 03 02 01 02 00", "01 23", false},
        {"03 05 01 06 00 00 00 00 00", "01 2D", false},
        {"03 05 01 02 05", "01 2D", false},
        {"03 05 01 03 00", "01 2D", true},
        {"10 07 D0 'ab'", "01 2A", false},
        {"10 00 05 'ab'", "01 2A", true},
        {"01 08 00 00 00 00 00 00 00 00", "01 2B", false},
        {"01 03 00", "01 2B", true},
        {"1D 40 00 41 00 05", "01 30", false},
        {"1D 40 00 20 00 00", "01 25", false},
        {"1D 40 00 20", "01 25", true},
        {"1D 40", "01 30", true},
        {"11 18 50 1D 40 00 20 00 05", "01 28", false},
        {"11 02 01 1D 40 00 20 00 05 11 02 03 1D 40 00 20 00 02", "01 26", false},
    };
    for (const auto& c : cases) {
        Screen(session, "");
        Sent();
        // The 04 40 behind a complete bad order would clear 'ok' if the interpreter went on, so
        // the surviving text proves that the record ended there.
        Feed(session, kPutGet,
             std::string("04 11 00 08 11 01 01 'ok' ") + c.orders + (c.truncated ? "" : " 04 40"));
        EXPECT_EQ(Sent(), std::vector{NegativeResponse(std::string("10 05 ") + c.detail)}) << c.orders;
        EXPECT_EQ(ScreenText(session, 0, 2), "ok") << c.orders;
    }
}

TEST_F(Interpreter, CommandsMustFollowEscape) {
    Feed(session, kPutGet, "11 00 08");
    EXPECT_EQ(Sent(), std::vector{NegativeResponse("10 05 01 21")});

    Screen(session, "'text'");
    // An unknown command is answered but does not end the record: the 04 40 behind it still clears
    // the screen. In the next record 55 stands where an escape is due, which draws a second
    // answer.
    Feed(session, kPutGet, "04 99 04 40");
    EXPECT_EQ(Sent(), std::vector{NegativeResponse("10 03 01 01")});
    EXPECT_EQ(planes.characters[1], 0);

    Feed(session, kPutGet, "04 99 55 04 40");
    EXPECT_EQ(Sent(), (std::vector{NegativeResponse("10 03 01 01"), NegativeResponse("10 05 01 21")}));
}

TEST_F(Interpreter, AHeaderLongerThanTheRecordIsAnswered) {
    Bytes record = Record5250(kPutGet, "04 40");
    // Byte 6 is the length of the header's variable part, 4 in an ordinary record. With 0x40 the
    // data would begin past the end of this short record.
    record[6] = 0x40;
    Process5250Record(session, record);
    EXPECT_EQ(Sent(), std::vector{NegativeResponse("10 05 01 21")});
    // Nine bytes cannot hold the ten-byte header, and such a record is dropped without an answer.
    Process5250Record(session, ByteView(record).first(9));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(Interpreter, WritesAreRefusedSilentlyInTheErrorState) {
    Screen(session, "'keep'");
    Feed(session, kPutGet, "04 21 'Error' 04 11 00 08 11 01 01 'lost'");
    EXPECT_TRUE(Has5250State(session, Tn5250State::ErrorLineSaved));
    EXPECT_EQ(ScreenText(session, At(session, 23, 0), 5), "Error");
    EXPECT_EQ(ScreenText(session, 0, 5), "keep ");
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(session.screen().keyboardLock, KeyboardLock::System);

    Run5250Function(session, FunctionCode::Reset, AfterAid::Return);
    EXPECT_EQ(ScreenText(session, At(session, 23, 0), 5), "     ");
    EXPECT_FALSE(Has5250State(session, Tn5250State::ErrorLineSaved));
    EXPECT_EQ(session.screen().keyboardLock, KeyboardLock::Free);
}

TEST_F(Interpreter, AnErrorMessageStopsAtTheScreenEnd) {
    Screen(session, "");
    Feed(session, kPutGet, "04 21 '" + std::string(200, 'A') + "'");
    EXPECT_EQ(ScreenText(session, At(session, 23, 0), 80), std::string(80, 'A'));
    // The planes extend past the 1920 positions of this screen, so an overrun would land in valid
    // storage and show only here.
    EXPECT_EQ(planes.characters[1920], 0);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(Interpreter, RollMovesRowsInsideTheRange) {
    const auto rows = [&] {
        return ScreenText(session, At(session, 1, 0), 1) + ScreenText(session, At(session, 2, 0), 1) +
               ScreenText(session, At(session, 3, 0), 1) + ScreenText(session, At(session, 4, 0), 1);
    };
    // The first byte holds the line count, with 0x80 for rolling down; the others are the top and
    // bottom rows. Rolling rows 2 to 4 up by one turns ABC into BCC: the vacated row keeps its old
    // content, and row 5 stays out of it.
    const struct {
        const char* parameters;
        const char* rows;
    } cases[] = {{"01 02 04", "BCCD"}, {"81 02 04", "AABD"}, {"02 02 05", "CDCD"}, {"00 02 04", "ABCD"}};
    for (const auto& c : cases) {
        Screen(session, "11 02 01 'A' 11 03 01 'B' 11 04 01 'C' 11 05 01 'D'");
        Feed(session, kPutGet, std::string("04 23 ") + c.parameters);
        EXPECT_EQ(rows(), c.rows) << c.parameters;
        EXPECT_TRUE(Sent().empty());
    }
    // Refused are a top row of 0, a bottom row of 25, a top equal to the bottom, more lines than
    // the range has, and a missing parameter.
    for (const char* bad : {"01 00 04", "01 02 19", "01 04 04", "05 02 04", "01 02"}) {
        Feed(session, kPutGet, std::string("04 23 ") + bad);
        EXPECT_EQ(Sent(), std::vector{NegativeResponse("10 05 01 2C")}) << bad;
    }
}

TEST_F(Interpreter, ClearUnitAlternateTakesItsParameterAndTheAlternateSize) {
    Profile profile = DefaultProfile(SessionType::Terminal5250);
    profile.model = 5;
    Session& large = StartSession(profile);
    // The 00 after 04 20 is the command's parameter; left unread, it would stand where the next
    // escape is due. Row 0x1B, column 0x84 is the last position of 27 by 132.
    Feed(large, kPutGet, "04 20 00 04 11 00 08 11 1B 84 'Z'");
    EXPECT_EQ(large.rows(), 27);
    EXPECT_EQ(large.columns(), 132);
    EXPECT_EQ(ScreenText(large, 26 * 132 + 131, 1), "Z");
    EXPECT_TRUE(Sent().empty());
    Feed(large, kPutGet, "04 40");
    EXPECT_EQ(large.rows(), 24);
}

TEST_F(Interpreter, TransparentDataAndExtendedAttributesGoToTheirPlanes) {
    // Transparent bytes are stored as they come, marked 80 in the field attribute plane, so 22
    // does not act as an attribute. The 12 orders take no position themselves; they apply to the
    // 'x' that follows.
    Screen(session, "11 01 01 10 00 03 01 22 41 12 01 84 12 03 82 'x' 12 01 20");
    EXPECT_EQ(Hex(planes.characters.first(4)), "01 22 41 A7");
    EXPECT_EQ(Hex(planes.fieldAttributes.first(4)), "80 80 80 00");
    EXPECT_EQ(planes.extendedAttributes[3], 0x84);
    EXPECT_EQ(planes.characterSets[3], 0x82);
    EXPECT_EQ(planes.extendedAttributes[4], 0);
}

TEST_F(Interpreter, WriteSingleStructuredFieldIsAnsweredAndTheRecordGoesOn) {
    Screen(session, "");
    Sent();
    Feed(session, kPutGet, "04 F4 00 05 D9 70 00 04 11 00 08 11 01 01 'Q'");
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].substr(0, 29), "00 47 12 A0 00 00 04 00 00 03");
    EXPECT_EQ(ScreenText(session, 0, 1), "Q");

    // With 01 in place of 00 as its last byte the structured field gets no answer, yet the 04 40
    // after it is still carried out.
    Feed(session, kPutGet, "04 F4 00 05 D9 70 01 04 40");
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(ScreenText(session, 0, 1), " ");
}

TEST_F(Interpreter, OpcodesSetTheirStateAndCancelInviteAnswers) {
    Feed(session, 11, "");
    EXPECT_TRUE(session.screen().messageWaiting);
    Feed(session, 12, "");
    EXPECT_FALSE(session.screen().messageWaiting);
    Feed(session, 10, "");
    EXPECT_EQ(Sent(), std::vector<std::string>{"00 0A 12 A0 00 00 04 00 00 0A"});
    EXPECT_TRUE(Has5250State(session, Tn5250State::NotInvited));
    Feed(session, 1, "");
    EXPECT_FALSE(Has5250State(session, Tn5250State::NotInvited));
}

TEST_F(Interpreter, ReadCommandsAnswerAtOnceDuringReadImmediate) {
    Screen(session, "01 03 00 00 00 11 02 01 1D 40 00 20 00 03 'abc'");
    Feed(session, kPutGet, "04 52 00 00");
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(State5250(session).pendingRead, 0x52);
    // Under opcode 6 the read does not wait for a key: the reply carries the cursor, row 2 column
    // 2, a zero where the key code goes, and the field's data.
    Feed(session, 6, "04 42 00 00");
    EXPECT_EQ(Sent(), std::vector<std::string>{"00 10 12 A0 00 00 04 00 00 06 02 02 00 81 82 83"});
    EXPECT_EQ(session.screen().keyboardLock, KeyboardLock::Free);
}

TEST_F(Interpreter, TheTelnetLayerDeliversRecordsOfA5250Session) {
    TelnetReceive(session, TelnetRecord(Record5250(kPutGet, "04 40 04 11 00 08 11 01 01 'T'")));
    EXPECT_EQ(ScreenText(session, 0, 1), "T");
}

TEST_F(Interpreter, ADemoFilePlaysAsOneRecord) {
    const std::string path = testing::TempDir() + "demo-5250.dem";
    const Bytes record = Record5250(kPutGet, "04 40 04 11 00 08 11 01 01 'Demo'");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is played.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(record.data()), record.size());
    ShowDemoFile(session, path);
    EXPECT_EQ(ScreenText(session, 0, 4), "Demo");
}

}  // namespace
}  // namespace vantro::test
