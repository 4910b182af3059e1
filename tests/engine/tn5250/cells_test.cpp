#include "engine/tn5250/cells.h"

#include <gtest/gtest.h>

#include "tests/engine/tn5250/host.h"

namespace vantro::test {
namespace {

class Cells5250 : public ::testing::Test {
protected:
    Session& session = [](bool colour) -> Session& {
        Profile profile = DefaultProfile(SessionType::Terminal5250);
        // Each colour index gets a colour pair of its own, so that the cell tells the index.
        for (int index = 0; index < 34; ++index) {
            profile.foregroundColors[index] = index % 16;
            profile.backgroundColors[index] = index / 16;
        }
        Session& started = StartSession(profile);
        started.screen().extendedAttributes = colour;
        return started;
    }(true);
    DisplayFrame cells{};

    // The cell of the first data position of a field with the attribute, on the colour or monochrome
    // table.
    DisplayCell FieldCell(Byte attribute, bool colour) {
        session.screen().extendedAttributes = colour;
        Screen(session, "11 02 01 " + Hex(std::array{attribute}) + " 'Text' 20");
        Build5250Cells(session, cells);
        return cells[81];
    }
};

TEST_F(Cells5250, AttributesGiveColoursAndFlags) {
    const struct {
        Byte attribute;
        bool colour;
        char character;
        Byte colors;
        CellFlags flags;
    } cases[] = {
        {0x20, true, 'T', ColorPair(0, 0), CellFlags::None},
        {0x21, true, 'T', ColorPair(0, 1), CellFlags::None},
        {0x24, true, 'T', ColorPair(4, 0), CellFlags::Underline},
        {0x28, true, 'T', ColorPair(8, 0), CellFlags::None},
        {0x2A, true, 'T', ColorPair(10, 0), CellFlags::Italic},
        {0x30, true, 'T', ColorPair(0, 1), kColumnSeparators},
        {0x22, false, 'T', ColorPair(2, 0), CellFlags::None},
        {0x2A, false, 'T', ColorPair(2, 0), CellFlags::Italic},
        {0x23, false, 'T', ColorPair(0, 2), CellFlags::None},
        {0x27, true, ' ', ColorPair(7, 0), CellFlags::None},
        {0x2F, false, ' ', ColorPair(0, 0), CellFlags::None},
        {0x37, false, ' ', ColorPair(0, 0), kColumnSeparators},
        {0x3F, true, ' ', ColorPair(15, 1), kColumnSeparators},
    };
    for (const auto& c : cases) {
        const DisplayCell cell = FieldCell(c.attribute, c.colour);
        EXPECT_EQ(cell.character, c.character) << int{c.attribute} << c.colour;
        EXPECT_EQ(cell.colors, c.colors) << int{c.attribute} << c.colour;
        EXPECT_EQ(cell.flags, c.flags) << int{c.attribute} << c.colour;
        EXPECT_EQ(cells[80].character, ' ');
        EXPECT_EQ(cells[80].colors, ColorPair(0, 0));
    }
}

TEST_F(Cells5250, ExtendedAttributesOverrideTheFieldUntilEnded) {
    Screen(session, "11 02 01 24 'abcd' 20 11 02 03 12 01 81 11 02 04 12 03 84 11 02 05 12 01 80 12 03 80");
    Build5250Cells(session, cells);
    EXPECT_EQ(cells[81].flags, CellFlags::Underline);
    EXPECT_EQ(cells[82].colors, ColorPair(0, 0));
    EXPECT_EQ(cells[82].flags, CellFlags::None);
    EXPECT_EQ(cells[83].colors, ColorPair(0, 0));
    EXPECT_EQ(cells[84].flags, CellFlags::Underline);
    EXPECT_EQ(cells[84].colors, ColorPair(4, 0));
}

TEST_F(Cells5250, AFieldAtPositionZeroPaintsTheFirstRowWithItsAttribute) {
    Screen(session, "01 03 00 00 00 11 01 00 1D 40 00 24 00 05 'abc'");
    Build5250Cells(session, cells);
    EXPECT_EQ(cells[0].character, 'a');
    EXPECT_EQ(cells[0].flags, CellFlags::Underline);
    EXPECT_EQ(cells[1919].character, ' ');
}

TEST_F(Cells5250, NullsShowAsDotsInInputFieldsWhenAsked) {
    session.profile.showNulls = true;
    Screen(session, "01 03 00 00 00 11 02 01 1D 40 00 20 00 03 'a' 11 03 01 20 00");
    Build5250Cells(session, cells);
    EXPECT_EQ(cells[81].character, 'a');
    EXPECT_EQ(cells[82].character, kShownNull);
    EXPECT_EQ(cells[161].character, ' ');
    EXPECT_EQ(Build5250Cell(session, 82)->character, kShownNull);
}

TEST_F(Cells5250, OneCellFollowsItsGoverningAttribute) {
    Screen(session, "11 02 01 2C 'ab' 27 'pw' 20");
    const std::optional<DisplayCell> cell = Build5250Cell(session, 81);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->character, 'a');
    EXPECT_EQ(cell->colors, ColorPair(12, 0));
    EXPECT_EQ(cell->flags, CellFlags::Underline);
    EXPECT_FALSE(Build5250Cell(session, 84));
}

TEST_F(Cells5250, DisplayCompatibilityDropsColumnSeparatorsOfSomeColourFields) {
    EXPECT_EQ(FieldCell(0x34, true).flags, CellFlags::Underline | kColumnSeparators);
    Apply5250DisplayCompatibility();
    EXPECT_EQ(FieldCell(0x34, true).flags, CellFlags::Underline);
    EXPECT_EQ(FieldCell(0x34, false).flags, CellFlags::Underline | kColumnSeparators);
    EXPECT_EQ(FieldCell(0x30, true).flags, kColumnSeparators);
}

}  // namespace
}  // namespace vantro::test
