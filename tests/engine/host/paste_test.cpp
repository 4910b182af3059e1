#include "engine/host/paste.h"

#include <gmock/gmock.h>

#include "tests/support/recording_frontend.h"
#include "tests/support/screens.h"
#include "tests/support/test_data.h"

namespace vantro::test {
namespace {

// Row 0 is input, row 1 begins protected, rows 2 on are one input field.
Session& ThreeRowForm() {
    Session& session = StartSession(SessionType::Terminal3270);
    WriteScreen(session, {{0, host::kInput}, {80, host::kProtected, "Label"}, {160, host::kInput}}, 1);
    return session;
}

// Two input fields of five on row 0, between protected text.
Session& TwoFieldForm() {
    Session& session = StartSession(SessionType::Terminal3270);
    WriteScreen(session,
                {{0, host::kProtected, "A"},
                 {2, host::kInput},
                 {8, host::kProtected, "B"},
                 {10, host::kInput},
                 {16, host::kProtected}},
                3);
    return session;
}

TEST(Paste, ATextBlockStopsAtAProtectedRowAndContinuesFromThere) {
    Session& session = ThreeRowForm();
    const std::string_view text = "abc\r\ndef\nghi";
    const PasteStop stop = PasteTextBlock(session, text, {.mode = PasteMode::Block}, 0);
    ASSERT_EQ(stop, 5u);
    EXPECT_EQ(TextAt(session, 1, 3), "abc");
    EXPECT_EQ(TextAt(session, 81, 5), "Label");

    session.screen().cursor = 161;
    EXPECT_EQ(PasteTextBlock(session, text, {.mode = PasteMode::Block}, *stop), std::nullopt);
    EXPECT_EQ(TextAt(session, 161, 3), "def");
    EXPECT_EQ(TextAt(session, 241, 3), "ghi");
}

TEST(Paste, WhatDoesNotFitOnARowOrMeetsAnAttributeWaitsForContinue) {
    Session& session = ThreeRowForm();
    const std::string longLine(82, 'x');
    EXPECT_EQ(PasteTextBlock(session, longLine, {.position = 161, .mode = PasteMode::Block}, 0), 79u);

    Session& form = TwoFieldForm();
    EXPECT_EQ(PasteTextBlock(form, "123456789", {.mode = PasteMode::Block}, 0), 5u);
    EXPECT_EQ(TextAt(form, 3, 5), "12345");
    // Overlay passes over the protected part and goes on in the next field.
    Session& overlaid = TwoFieldForm();
    EXPECT_EQ(PasteTextBlock(overlaid, "1234567", {.mode = PasteMode::Overlay}, 0), std::nullopt);
    EXPECT_EQ(TextAt(overlaid, 3, 5), "12345");
    EXPECT_EQ(TextAt(overlaid, 11, 2), "67");
}

TEST(Paste, APrivateBlockIsPastedCellByCellWithNullsAsBlanks) {
    Session& session = ThreeRowForm();
    const Bytes ab = Ebcdic("AB");
    const PrivateBlock block{.rows = 2, .columns = 3, .cells = {ab[0], 0, ab[1], ab[1], ab[1], ab[1]}};
    EXPECT_EQ(PastePrivateBlock(session, block, {.position = 161}, 0), std::nullopt);
    EXPECT_EQ(session.planes().characters[161], ab[0]);
    EXPECT_EQ(session.planes().characters[162], 0x40);
    EXPECT_EQ(TextAt(session, 161, 3), "A B");
    EXPECT_EQ(TextAt(session, 241, 3), "BBB");

    // The second row lands on protected text: a drop is refused, and a paste stops there, at row 1.
    EXPECT_TRUE(FitsAsBlock(session, block, 161));
    EXPECT_FALSE(FitsAsBlock(session, block, 1));
    EXPECT_FALSE(FitsAsBlock(session, block, 23 * 80 + 1));
    EXPECT_EQ(PastePrivateBlock(session, block, {.position = 1}, 0), 1u);
    EXPECT_EQ(TextAt(session, 81, 5), "Label");
    EXPECT_EQ(PastePrivateBlock(session, block, {.position = 1, .mode = PasteMode::Overlay}, 1),
              std::nullopt);

    // Text that the right edge would cut off is not dropped: the row waits, blanks beyond it may go.
    EXPECT_FALSE(FitsAsBlock(session, block, 239));
    EXPECT_EQ(PastePrivateBlock(session, block, {.position = 239}, 0), 0u);
    const PrivateBlock blankEnd{.rows = 1, .columns = 3, .cells = {ab[0], 0x40, 0}};
    EXPECT_EQ(PastePrivateBlock(session, blankEnd, {.position = 239}, 0), std::nullopt);
    EXPECT_EQ(TextAt(session, 239, 1), "A");
}

TEST(Paste, SeparatedTextFillsOneFieldForEachPieceAndErasesTheirRest) {
    Session& session = TwoFieldForm();
    PasteTextStream(session, "zzzzz\tzzzzz", {.mode = PasteMode::Separated}, PasteSeparator::Tab);
    EXPECT_EQ(PasteTextStream(session, "ab\tcd", {.mode = PasteMode::Separated}, PasteSeparator::Tab),
              std::nullopt);
    EXPECT_EQ(TextAt(session, 3, 5), "ab   ");
    EXPECT_EQ(TextAt(session, 11, 5), "cd   ");

    Session& commas = TwoFieldForm();
    EXPECT_EQ(PasteTextStream(commas, "x,y", {.mode = PasteMode::Separated}, PasteSeparator::Comma),
              std::nullopt);
    EXPECT_EQ(TextAt(commas, 11, 1), "y");
    // A piece longer than its field is not cut off unseen.
    Session& tooLong = TwoFieldForm();
    EXPECT_EQ(PasteTextStream(tooLong, "1234567\tab", {.mode = PasteMode::Separated}, PasteSeparator::Tab),
              5u);
}

TEST(Paste, FieldByFieldTextRunsOnIntoTheNextInputField) {
    Session& session = TwoFieldForm();
    EXPECT_EQ(
        PasteTextStream(session, "1234\r\n5678", {.mode = PasteMode::FieldByField}, PasteSeparator::Tab),
        std::nullopt);
    EXPECT_EQ(TextAt(session, 3, 5), "12345");
    EXPECT_EQ(TextAt(session, 11, 3), "678");
    // Twice round the fields' ten positions is more than the screen takes.
    const std::string many(30, 'q');
    EXPECT_TRUE(PasteTextStream(session, many, {.mode = PasteMode::FieldByField}, PasteSeparator::Tab));
}

TEST(Paste, KeystrokesStopAtARefusedKeyAndRestoreTheSessionsSettings) {
    Session& session = StartSession(SessionType::Terminal3270);
    WriteScreen(session, {{0, host::kInput}, {4, host::kNumericInput}, {8, host::kProtected}}, 1);
    session.profile.entryAssist = false;
    session.profile.alwaysAutoSkip = false;
    session.profile.respectNumeric = true;
    const std::string_view text = "ab\r\n12x";
    const PasteStop stop = PasteAsKeystrokes(session, text, false, 0);
    EXPECT_EQ(stop, 6u);
    EXPECT_EQ(TextAt(session, 1, 3), "ab ");
    EXPECT_EQ(TextAt(session, 5, 2), "12");
    EXPECT_FALSE(session.profile.entryAssist);
    EXPECT_FALSE(session.profile.alwaysAutoSkip);
    EXPECT_EQ(session.screen().insertMode, 0);
}

TEST(Paste, ClearingARectangleErasesOnlyItsInputPositions) {
    struct Case {
        CutMode mode;
        std::string expected;
    };
    const Case cases[] = {
        {CutMode::DeleteAndShift, "de   "},
        {CutMode::Blanks, "   de"},
    };
    for (const Case& each : cases) {
        Session& session = TwoFieldForm();
        PasteTextBlock(session, "abcde", {.position = 11}, 0);
        ClearSelectionCells(session, {7, 0, 14, 1}, each.mode);
        EXPECT_EQ(TextAt(session, 9, 1), "B");
        EXPECT_EQ(TextAt(session, 11, 5), each.expected) << ToInt(each.mode);
    }
}

}  // namespace
}  // namespace vantro::test
