#include "engine/screen/fields.h"

#include <gtest/gtest.h>

#include "shared/text.h"
#include "tests/engine/tn3270/host.h"

namespace vantro::test {
namespace {

std::string Entries(const Session& session) {
    std::string text;
    const FieldList& list = session.fields();
    for (int index = 0; index < list.count; ++index) {
        text += Format("%i+%i ", list.entries[index].first, list.entries[index].length);
    }
    return TrimTrailingBlanks(text);
}

TEST(FieldList, IsRebuiltAfterEveryWrite) {
    const struct {
        const char* screen;
        const char* entries;
    } cases[] = {
        {"", "0+1920"},
        {"1D 60 'x' 1D 60", ""},
        {"1D 40", "1+1919"},
        {"11 5D 7F 1D 40 'x' 1D 60", "0+1"},
        {"11 41 E4 1D 60 11 5D 6C 1D 40", "0+100 1901+19"},
        {"1D 40 1D 40 'ab' 1D 60", "2+2"},
        {"1D 60 1D 40 'ab' 1D 60 1D C1 11 C1 50 1D 60", "2+2 6+74"},
    };
    for (const auto& c : cases) {
        Session& session = StartSession(SessionType::Terminal3270);
        Feed(session, std::string("F5 C3 ") + c.screen);
        EXPECT_EQ(Entries(session), c.entries) << c.screen;
    }
}

TEST(FieldList, EntriesCarryTheAttributePosition) {
    Session& session = StartSession(SessionType::Terminal3270);
    session.profile.alwaysOutline = true;
    Feed(session, "F5 C3 11 40 C9 29 02 C0 D1 41 F2 28 00 00 'ab' 1D 60");
    ASSERT_EQ(session.fields().count, 1);
    const FieldEntry& entry = session.fields().entries[0];
    EXPECT_EQ(entry.first, 10);
    EXPECT_EQ(entry.length, 2);
    EXPECT_EQ(entry.formatWord, 0x91);
    EXPECT_EQ(entry.controlWord, 0x0F);
    EXPECT_EQ(entry.extendedAttribute, 0x80);
    EXPECT_EQ(session.planes().outlines[9], 0x0F);
}

TEST(FieldList, StopsAt768Fields) {
    Session& session = StartSession(SessionType::Terminal3270);
    std::string write = "F5 C3";
    for (int field = 0; field < 960; ++field) write += " 1D 40 'a'";
    Feed(session, write);
    EXPECT_EQ(session.fields().count, kMaxFields);
    EXPECT_EQ(session.fields().entries[kMaxFields - 1].first, 2 * kMaxFields - 1);
    EXPECT_EQ(FindInputFieldAt(session, 1901), nullptr);
}

// Position 0 unprotected "abcdef", 7 protected "PROT", 12 unprotected numeric "12" to 79, and an
// unprotected field of three rows from 80.
constexpr const char* kForm =
    "F5 C3 1D 40 'abcdef' 1D 60 'PROT' 1D 50 '12' 11 C1 4F 1D 40 'abc' 11 C2 60 'xyz' 11 C5 40 1D 60";

class Fields : public ::testing::Test {
protected:
    Fields() { Feed(session, kForm); }

    std::string Text(int from, int count) { return ScreenText(session, from, count); }

    Session& session = StartSession(SessionType::Terminal3270);
    const ScreenPlanes& planes = session.planes();
};

TEST_F(Fields, ProtectionAndDisplayFollowTheGoverningAttribute) {
    int attribute = -1;
    EXPECT_FALSE(IsProtectedAt(session, 3, &attribute));
    EXPECT_EQ(attribute, 0);
    EXPECT_TRUE(IsProtectedAt(session, 9, &attribute));
    EXPECT_EQ(attribute, 7);
    EXPECT_TRUE(IsProtectedAt(session, 12));
    EXPECT_EQ(GetFieldFlagsAt(session, 9), FieldFlags::Protected);
    EXPECT_EQ(FindFieldAttribute(session, 10, -1), 7);
    EXPECT_EQ(FindFieldAttribute(session, 10, +1), 12);
    FieldFlags flags = FieldFlags::None;
    EXPECT_TRUE(IsAttributePosition(session, 7, &flags));
    EXPECT_EQ(flags, FieldFlags::Protected);

    Feed(session, "F1 C3 11 40 40 1D 4C");
    EXPECT_TRUE(IsNonDisplayAt(session, 3));
    EXPECT_EQ(GetFieldFlagsAt(session, 3), FieldFlags::NonDisplay);

    Session& unformatted = StartSession(SessionType::Terminal3270);
    EXPECT_FALSE(IsProtectedAt(unformatted, 100));
}

TEST_F(Fields, TypingSetsTheModifiedTag) {
    EXPECT_EQ(PutInputChar(session, Ebcdic("Z")[0], 13), FieldResult::Done);
    EXPECT_EQ(Text(13, 1), "Z");
    EXPECT_EQ(planes.fieldAttributes[12], 0x91);
    EXPECT_EQ(planes.fieldAttributes[0], 0x80);
}

TEST_F(Fields, InsertShiftsToTheFieldEndAndDropsTheLastPosition) {
    EXPECT_EQ(InsertInField(session, 2, 2, false, kSpanFieldEnd), FieldResult::Done);
    EXPECT_EQ(Text(0, 8), " a  bcd ");
    EXPECT_EQ(planes.fieldAttributes[7], 0xA0);
    EXPECT_EQ(planes.fieldAttributes[0], 0x81);
    EXPECT_EQ(InsertInField(session, 9, 1, false, kSpanFieldEnd), FieldResult::Refused);
}

TEST_F(Fields, DeleteStaysOnTheRowUnlessMultiLine) {
    EXPECT_EQ(DeleteInField(session, 80, 1, false, false), FieldResult::Done);
    EXPECT_EQ(Text(80, 3), "bc ");
    EXPECT_EQ(Text(159, 4), " xyz");
    EXPECT_EQ(DeleteInField(session, 80, 1, true, true), FieldResult::Done);
    EXPECT_EQ(Text(80, 2), "c ");
    EXPECT_EQ(Text(158, 4), " xyz");
    EXPECT_EQ(Text(159, 3), "xyz");
}

TEST_F(Fields, DeleteWordKeepsOneBlankBetweenWords) {
    Feed(session, "F1 C3 11 C1 50 'one  two three'");
    EXPECT_EQ(DeleteWord(session, 85, false, false), FieldResult::Done);
    EXPECT_EQ(Text(80, 12), "one  three  ");
    EXPECT_EQ(DeleteWord(session, 80, false, false), FieldResult::Done);
    EXPECT_EQ(Text(80, 8), "three   ");
}

TEST_F(Fields, ErasingARangeLeavesProtectedPositionsAlone) {
    const struct {
        CutMode mode;
        const char* text;
    } cases[] = {
        {CutMode::Nulls, " abc    PROT  2"},
        {CutMode::Blanks, " abc    PROT  2"},
        {CutMode::DeleteAndShift, " abc    PROT 2 "},
    };
    for (const auto& c : cases) {
        Feed(session, kForm);
        EraseInputRange(session, 4, 10, false, c.mode);
        EXPECT_EQ(Text(0, 15), c.text) << ToInt(c.mode);
        EXPECT_EQ(planes.characters[5], c.mode == CutMode::Blanks ? 0x40 : 0x00);
        EXPECT_EQ(planes.fieldAttributes[7], 0xA0);
    }
}

TEST_F(Fields, NavigationWrapsRoundTheScreen) {
    int first = -1;
    EXPECT_NE(NextInputField(session, 3, &first), nullptr);
    EXPECT_EQ(first, 13);
    NextInputField(session, 100, &first);
    EXPECT_EQ(first, 1);
    PreviousInputField(session, 1, &first);
    EXPECT_EQ(first, 80);
    PreviousInputField(session, 9, &first);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(FieldEndPosition(session, 2), 6);
    EXPECT_EQ(FieldEndPosition(session, 9), 15);
    EXPECT_EQ(NextRowField(session, 5), 80);
    EXPECT_EQ(NextRowField(session, 85), 160);
    session.screen().cursor = 13;
    EXPECT_EQ(LastFieldPositionBefore(session), 6);
}

TEST_F(Fields, WordMovesCrossFields) {
    int position = -1;
    EXPECT_EQ(WordRight(session, 2, &position), FieldResult::Done);
    EXPECT_EQ(position, 13);
    EXPECT_EQ(WordRight(session, 14, &position), FieldResult::Done);
    EXPECT_EQ(position, 80);
    EXPECT_EQ(WordLeft(session, 80, &position), FieldResult::Done);
    EXPECT_EQ(position, 13);
    EXPECT_EQ(WordLeft(session, 4, &position), FieldResult::Done);
    EXPECT_EQ(position, 1);
    EXPECT_EQ(WordLeft(session, 1, &position), FieldResult::Done);
    EXPECT_EQ(position, 160);

    Session& empty = StartSession(SessionType::Terminal3270);
    Feed(empty, "F5 C3 1D 40 11 C1 50 1D 60");
    EXPECT_EQ(WordRight(empty, 3, &position), FieldResult::Refused);
    EXPECT_EQ(WordLeft(empty, 3, &position), FieldResult::Refused);
}

TEST_F(Fields, IndicatorsTellNumericAndDetectableFields) {
    EXPECT_EQ(UpdateFieldIndicators(session, 13), FieldResult::Done);
    EXPECT_TRUE(session.screen().inNumericField);
    EXPECT_FALSE(session.screen().inSelectorPenField);
    Feed(session, "F1 C3 11 40 40 1D 44");
    UpdateFieldIndicators(session, 3);
    EXPECT_FALSE(session.screen().inNumericField);
    EXPECT_TRUE(session.screen().inSelectorPenField);
    EXPECT_EQ(UpdateFieldIndicators(session, 9), FieldResult::Refused);
    EXPECT_FALSE(session.screen().inSelectorPenField);
}

TEST_F(Fields, FillNullsWithBlanksUpToThePosition) {
    Feed(session, "F1 C3 11 C1 50 'a' 11 C1 53 'b'");
    EXPECT_EQ(FillNullsWithBlanks(session, 85), FieldResult::Done);
    EXPECT_EQ(Hex(planes.characters.subspan(80, 6)), "81 82 83 82 40 00");
}

TEST(Positions, MoveAndFillCarryEveryPlaneOfABlockModeScreen) {
    Session& session = StartSession(SessionType::Terminal3270);
    Feed(session, "F5 C3 28 42 F2 'abcd' 1D 60");
    const ScreenPlanes& planes = session.planes();
    MovePositions(session, 1, 0, 5);
    EXPECT_EQ(ScreenText(session, 0, 5), "aabcd");
    EXPECT_EQ(planes.extendedAttributes[4], 0x06);
    EXPECT_EQ(planes.fieldAttributes[5], 0xA0);
    FillPositions(session, 2, 3, 0x40);
    EXPECT_EQ(Hex(planes.characters.first(6)), "81 81 40 40 40 00");
    EXPECT_EQ(Hex(planes.extendedAttributes.first(6)), "06 06 00 00 00 00");
    EXPECT_EQ(planes.fieldAttributes[5], 0xA0);

    Session& vt = StartSession(SessionType::TerminalTelnet);
    FillPositions(vt, 0, 3, 'x');
    MovePositions(vt, 1, 0, 3);
    EXPECT_EQ(AsText(vt.planes().characters.first(5)), "xxxx ");
}

TEST(Fields5250, TypingFollowsTheShiftType) {
    const struct {
        unsigned formatWord;
        const char* character;
        int position;
        bool stored;
        Byte code;
    } cases[] = {
        {0x0000, "a", 10, true, 0x81},  {0x0020, "a", 10, true, 0xC1},    {0x0100, "A", 10, true, 0xC1},
        {0x0100, "1", 10, false, 0},    {0x0300, "+", 10, true, 0x4E},    {0x0300, "A", 10, false, 0},
        {0x0500, "7", 10, true, 0xF7},  {0x0500, ".", 10, false, 0},      {0x0600, "1", 10, false, 0},
        {0x0700, "1", 13, true, 0xF1},  {0x0700, "1", 14, false, 0},      {0x2000, "a", 10, false, 0},
        {0x0000, "\x1C", 10, false, 0}, {0x1000, "\x1C", 10, true, 0x3F},
    };
    for (const auto& c : cases) {
        Session& session = StartSession(SessionType::Terminal5250);
        session.fields().entries[0] = {
            .first = 10, .length = 5, .formatWord = static_cast<std::uint16_t>(c.formatWord)};
        const Byte code = c.character[0] == 0x1C ? Byte{0x1C} : Ebcdic(c.character)[0];
        EXPECT_EQ(PutInputChar(session, code, c.position) == FieldResult::Done, c.stored)
            << c.formatWord << c.character;
        if (!c.stored) continue;
        EXPECT_EQ(session.planes().characters[c.position], code == 0x1C ? 0x1C : c.code);
        EXPECT_TRUE(session.fields().entries[0].formatWord & ffw::kModified);
    }
}

TEST(CharacterClasses, CoverTheEbcdicLettersDigitsAndPunctuation) {
    EXPECT_TRUE(IsEbcdicLower(0x81));
    EXPECT_FALSE(IsEbcdicLower(0xC1));
    EXPECT_TRUE(IsEbcdicAlphabetic(0xE9));
    EXPECT_FALSE(IsEbcdicAlphabetic(0x8A));
    EXPECT_TRUE(IsEbcdicDigit(0xF9));
    EXPECT_FALSE(IsEbcdicDigit(0xFA));
    EXPECT_TRUE(IsNumericPunctuation(0x6B));
    EXPECT_FALSE(IsNumericPunctuation(0x4E));
    for (const Byte code : {0x00, 0x1C}) {
        EXPECT_TRUE(IsEbcdicLower(code) && IsEbcdicDigit(code) && IsNumericPunctuation(code));
    }
}

}  // namespace
}  // namespace vantro::test
