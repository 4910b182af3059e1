/*
 * Paints 5250 fields into a real window and reads pixels back to check column separators,
 * non-display fields and hotspots. The fixture turns a 3270 session into a 5250 one, and the tests
 * write attribute bytes and text straight into the character plane. They then mark the whole
 * screen changed, repaint it and compare cells with colours looked up through the profile or the
 * palette.
 */
#include <gmock/gmock.h>

#include "engine/screen/changes.h"
#include "terminal/paint/colors.h"
#include "terminal/paint/painter.h"
#include "tests/support/test_data.h"
#include "tests/terminal/paint/stand_ins.h"

namespace vantro::test {
namespace {

class Painter5250 : public testing::Test {
protected:
    PaintedSession painted{8, 16};
    // Members are built in the order they are declared, so painted must stay above session: this
    // lambda already uses it.
    Session& session = [this]() -> Session& {
        Session& s = painted.session();
        s.profile.type = SessionType::Terminal5250;
        s.screen().extendedAttributes = true;
        return s;
    }();

    // An attribute byte at the column, then the text; the rest of the row stays null.
    void field(int row, int column, Byte attribute, std::string_view text) {
        // On an 80-column screen, row 2, column 0 is position 160; the text then starts at 161,
        // which is cell(2, 1). The copy has no bounds check, so the text must fit in the plane.
        const int position = row * session.columns() + column;
        session.planes().characters[position] = attribute;
        const Bytes codes = Ebcdic(text);
        std::copy(codes.begin(), codes.end(), session.planes().characters.begin() + position + 1);
        // Each call overwrites this, so fields are added in ascending order to leave the last one
        // here.
        session.screen().lastAttributePosition = position;
    }
    void paintAll() {
        MarkAllChanged(session);
        RepaintScreen(session, PaintMode::MarkedRows);
    }
    RECT cell(int row, int column) const {
        const WindowMetrics& live = session.block().windowInfo.current.live;
        const int x = live.originX + column * live.cellWidth;
        const int y = session.block().toolbar.height + live.originY + row * live.cellHeight;
        return {x, y, x + live.cellWidth, y + live.cellHeight};
    }
    int pixelsOf(RECT area, COLORREF color) const {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) count += painted.pixel(x, y) == color;
        return count;
    }
    COLORREF background(int index) const {
        return LogicalColorValue(session.profile.backgroundColors[index]);
    }
};

TEST_F(Painter5250, ColumnSeparatorsMarkTheFootOfEachCell) {
    field(2, 0, 0x30, "A");
    field(4, 0, 0x20, "B");
    paintAll();
    const RECT separated = cell(2, 5);
    // Column 5 lies behind the one-letter text, so a pixel that is not background here can only be
    // the separator.
    EXPECT_NE(painted.pixel(separated.left, separated.bottom - 1), background(16));
    EXPECT_EQ(painted.pixel(separated.left, separated.top), background(16));
    EXPECT_EQ(painted.pixel(separated.left + 1, separated.bottom - 1), background(16));
    const RECT plain = cell(4, 5);
    EXPECT_EQ(painted.pixel(plain.left, plain.bottom - 1), background(0));

    session.profile.columnSeparators = ColumnSeparators::Lines;
    paintAll();
    EXPECT_NE(painted.pixel(separated.left, separated.top), background(16));
}

TEST_F(Painter5250, NonDisplayFieldsShowNoText) {
    field(2, 0, 0x27, "SECRET");
    field(3, 0, 0x20, "SHOWN");
    paintAll();
    const RECT hidden = cell(2, 1);
    const RECT shown = cell(3, 1);
    const int area = (hidden.right - hidden.left) * (hidden.bottom - hidden.top);
    EXPECT_EQ(pixelsOf(hidden, background(7)), area);
    EXPECT_LT(pixelsOf(shown, background(0)), area);
    // The position is that of the S in SHOWN: painting one cell alone must keep its text visible
    // too.
    Paint5250Position(session, 3 * session.columns() + 1);
    EXPECT_LT(pixelsOf(shown, background(0)), area);
}

TEST_F(Painter5250, HotspotsShowBlackOnWhite) {
    session.profile.showHotspots = true;
    field(2, 0, 0x20, "F3=Exit");
    paintAll();
    // The function-key word is a hotspot; the word behind it is not.
    const RECT spot = cell(2, 1);
    // The text starts in column 1, so column 5 is the x of Exit.
    const RECT plain = cell(2, 5);
    const int area = (spot.right - spot.left) * (spot.bottom - spot.top);
    EXPECT_GT(pixelsOf(spot, LogicalColorValue(7)), area / 2);
    EXPECT_GT(pixelsOf(spot, LogicalColorValue(0)), 0);
    EXPECT_EQ(pixelsOf(plain, LogicalColorValue(7)), 0);
}

}  // namespace
}  // namespace vantro::test
