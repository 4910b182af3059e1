#include "engine/screen/display_cells.h"

#include <gmock/gmock.h>

#include "tests/support/recording_frontend.h"
#include "tests/support/test_data.h"

namespace vantro::test {
namespace {

constexpr Byte kProtectedField = 0x20;
constexpr Byte kIntensifiedField = 0x08;
constexpr Byte kNonDisplayField = 0x0C;
constexpr Byte kReverse = 0x80;
constexpr Byte kUnderscore = 0xC0;
constexpr Byte kBlink = 0x40;

class DisplayCellsTest : public testing::Test {
protected:
    Session& session = StartSession(SessionType::Terminal3270);
    std::vector<DisplayCell> cells = std::vector<DisplayCell>(kCellCount);

    void field(int position, Byte attribute, Byte extended = 0, Byte outline = 0) {
        session.planes().fieldAttributes[position] = static_cast<Byte>((attribute & 0x3D) | 0x80);
        session.planes().extendedAttributes[position] = extended;
        session.planes().outlines[position] = outline;
        session.screen().lastAttributePosition = position;
    }
    void text(int position, std::string_view characters) {
        const Bytes codes = Ebcdic(characters);
        std::copy(codes.begin(), codes.end(), session.planes().characters.begin() + position);
    }
    const DisplayCell& build(int position) {
        Build3270Cells(session, cells);
        return cells[position];
    }
    Byte pair(int index, bool swapped = false) const {
        const int foreground = session.profile.foregroundColors[index];
        const int background = session.profile.backgroundColors[index];
        return swapped ? ColorPair(background, foreground) : ColorPair(foreground, background);
    }
};

TEST_F(DisplayCellsTest, ANullShowsAsAMiddleDotOnlyInAnUnprotectedFieldOfAFormattedScreen) {
    session.profile.showNulls = true;
    EXPECT_EQ(build(5).character, ' ') << "unformatted";

    field(0, 0);
    EXPECT_EQ(build(5).character, kShownNull);
    session.profile.showNulls = false;
    EXPECT_EQ(build(5).character, ' ');

    session.profile.showNulls = true;
    field(0, kProtectedField);
    EXPECT_EQ(build(5).character, ' ');
}

TEST_F(DisplayCellsTest, ColoursComeFromTheFieldOrThePositionsOwnColour) {
    field(0, kProtectedField | kIntensifiedField);
    text(1, "AB");
    EXPECT_EQ(build(1).colors, pair((0x28 & 0x3C) / 4)) << "the base colour of a protected intensified field";

    session.screen().extendedColorInUse = true;
    field(0, 0, kReverse);
    EXPECT_EQ(build(1).colors, pair(kExtendedColorIndex, true));
    field(0, kIntensifiedField, kReverse);
    EXPECT_EQ(build(1).colors, pair(kIntensifiedExtendedIndex, true));

    field(0, 0, /*colour 0xF2 (red)*/ 3 << 1);
    session.planes().extendedAttributes[2] = 5 << 1;  // 0xF4, green
    EXPECT_EQ(build(1).colors, pair(3 + 15));
    EXPECT_EQ(cells[2].colors, pair(5 + 15));
    EXPECT_EQ(cells[0].colors, pair(kAttributeColorIndex));
}

TEST_F(DisplayCellsTest, HighlightingOfThePositionWinsOverTheFields) {
    field(0, 0, kUnderscore);
    session.planes().extendedAttributes[3] = kBlink;
    build(0);
    EXPECT_EQ(cells[1].flags, CellFlags::Underline);
    EXPECT_EQ(cells[3].flags, CellFlags::Italic);
    session.profile.blinkToItalic = false;
    EXPECT_EQ(build(3).flags, CellFlags::None);
}

TEST_F(DisplayCellsTest, AttributesShowAsCharactersOnlyWhenAskedFor) {
    field(10, kProtectedField);
    EXPECT_EQ(build(10).character, ' ');
    session.screen().showAttributes = true;
    EXPECT_EQ(build(10).character, 0x20 + 0x20);
}

TEST_F(DisplayCellsTest, ANonDisplayFieldHidesItsTextButKeepsItsUnderscore) {
    field(0, kNonDisplayField, kUnderscore);
    text(1, "SECRET");
    session.planes().characterSets[2] = 1;
    EXPECT_EQ(build(1).character, ' ');
    EXPECT_EQ(cells[2].characterSet, 0);
    EXPECT_EQ(cells[2].flags, CellFlags::Underline);
}

TEST_F(DisplayCellsTest, CharactersFollowTheirCharacterSet) {
    text(0, "ab");
    session.planes().characters[2] = 0xB0;  // alpha in the APL set
    session.planes().characterSets[2] = 1;
    session.planes().characters[3] = 0xC1;
    session.planes().characterSets[3] = 2;  // a programmed-symbol set
    build(0);
    EXPECT_EQ(cells[0].character, 'a');
    EXPECT_EQ(cells[2].character, 0xB0);
    EXPECT_EQ(cells[3].character, 0xC1 - 0x40);
    session.profile.displayUpperCase = true;
    EXPECT_EQ(build(1).character, 'B');
}

TEST_F(DisplayCellsTest, PositionsBeforeTheFirstAttributeBelongToTheLastField) {
    field(100, kProtectedField | kIntensifiedField);
    text(0, "X");
    EXPECT_EQ(build(0).colors, pair(0x28 / 4));
}

TEST_F(DisplayCellsTest, ARightLineClosesWhereTheNextFieldStarts) {
    constexpr Byte kBox = 0x0F;
    struct Case {
        int next;
        int closedAt;
        Outline line;
    };
    for (const Case& c :
         {Case{90, 90, Outline::Left}, Case{160, 159, Outline::Right}, Case{0, 1919, Outline::Right}}) {
        std::fill(session.block().planeArea.begin(), session.block().planeArea.end(), 0);
        field(c.next, 0);
        field(85, 0, 0, kBox);
        build(0);
        EXPECT_TRUE(HasAny(cells[c.closedAt].outline, c.line)) << c.next;
        EXPECT_EQ(cells[85].outline, Outline::Bottom | Outline::Top | Outline::Left);
        EXPECT_EQ(cells[86].outline, Outline::Bottom | Outline::Top);
    }
}

TEST_F(DisplayCellsTest, OneCellComesFromItsFieldListEntry) {
    text(41, "Q");
    session.fields().count = 1;
    session.fields().entries[0] = {
        .first = 41, .length = 10, .formatWord = 0x28, .extendedAttribute = kUnderscore};
    const std::optional<DisplayCell> cell = Build3270Cell(session, 41);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->character, 'Q');
    EXPECT_EQ(cell->flags, CellFlags::Underline);
    EXPECT_EQ(cell->colors, pair(0x28 / 4));

    session.fields().entries[0].formatWord = kNonDisplayField;
    EXPECT_FALSE(Build3270Cell(session, 41));
}

TEST(DisplayFrames, OnlyRowsThatDifferAreDrawnFromTheirFirstDifference) {
    std::vector<DisplayCell> before(4 * 10), now(4 * 10);
    now[1 * 10 + 5].character = 'x';
    now[3 * 10 + 0].colors = 0x12;
    const std::vector<RowChange> changes = DiffFrames(now, before, 4, 10);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].row, 1);
    EXPECT_EQ(changes[0].firstColumn, 5);
    EXPECT_EQ(changes[1].row, 3);
    EXPECT_EQ(changes[1].firstColumn, 0);

    // A run takes cells that differ only in their character, and ends where a cell draws otherwise.
    const std::vector<CellRun> runs = SplitIntoRuns(now, changes, 10);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].first, 15);
    EXPECT_EQ(runs[0].count, 5);
    EXPECT_EQ(runs[1].first, 30);
    EXPECT_EQ(runs[1].count, 1);
    EXPECT_EQ(runs[2].first, 31);
    EXPECT_EQ(runs[2].count, 9);
}

TEST(DisplayFrames, UnderAPictureOnlyTheDifferingCellsAreDrawn) {
    std::vector<DisplayCell> before(2 * 10), now(2 * 10);
    for (int position : {3, 4, 5, 17}) now[position].character = 'x';
    now[5].colors = 0x21;
    const std::vector<CellRun> runs = DifferingRuns(now, before, 2, 10);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].first, 3);
    EXPECT_EQ(runs[0].count, 2);
    EXPECT_EQ(runs[1].first, 5);
    EXPECT_EQ(runs[1].count, 1);
    EXPECT_EQ(runs[2].first, 17);
    EXPECT_EQ(runs[2].count, 1);
}

}  // namespace
}  // namespace vantro::test
