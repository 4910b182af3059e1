#include "terminal/paint/vt_painter.h"

#include <gmock/gmock.h>

#include "engine/screen/changes.h"
#include "engine/vt/vt_parser.h"
#include "engine/vt/vt_state.h"
#include "engine/vt/vt_terminal.h"
#include "terminal/paint/colors.h"
#include "tests/terminal/paint/stand_ins.h"

namespace vantro::test {
namespace {

class VtPainterTest : public testing::Test {
protected:
    PaintedSession painted{8, 16, SessionType::TerminalTelnet};
    Session& session = painted.session();

    void SetUp() override {
        ASSERT_TRUE(session.isVt());
        painted.pump();
    }

    void Feed(std::string_view bytes) {
        VtDriveParser(session, AsBytes(bytes));
        VtRefreshScreen(session);
        painted.pump();
    }

    RECT Cell(int row, int column) const {
        const WindowMetrics& live = session.block().windowInfo.current.live;
        const int x = live.originX + column * live.cellWidth;
        const int y = session.block().toolbar.height + live.originY + row * live.cellHeight;
        return {x, y, x + live.cellWidth, y + live.cellHeight};
    }

    // Reverse blanks fill their cells with the normal foreground.
    bool Filled(int row, int column) const {
        const COLORREF fill = LogicalColorValue(session.profile.vtForegroundColors[0]);
        const RECT area = Cell(row, column);
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) count += painted.pixel(x, y) == fill;
        return count == (area.right - area.left) * (area.bottom - area.top);
    }
};

TEST_F(VtPainterTest, DoubleLinesStretchTheirCellsToTwiceTheWidth) {
    Feed("\x1b[2;1H\x1b#6\x1b[7m  \x1b[0m\x1b[4;1H\x1b#3\x1b[7m  \x1b[6;1H  ");
    EXPECT_TRUE(Filled(1, 0));
    EXPECT_TRUE(Filled(1, 3)) << "two cells of a double-width line cover four";
    EXPECT_FALSE(Filled(1, 4));
    EXPECT_TRUE(Filled(3, 3)) << "the top half of a double-height line";
    EXPECT_TRUE(Filled(5, 1));
    EXPECT_FALSE(Filled(5, 2)) << "a single line stays single";
}

TEST_F(VtPainterTest, ScrollingMovesThePictureAndPaintsTheNewRow) {
    for (const bool smooth : {false, true}) {
        VtStateOf(session).smoothScroll = smooth;
        session.profile.vtSmoothScrollSpeed = 3;
        Feed("\x1b[2J\x1b[23;1H\x1b[7m \x1b[24;1H \x1b[0m\n");
        EXPECT_TRUE(Filled(21, 0)) << smooth;
        EXPECT_TRUE(Filled(22, 0)) << smooth;
        EXPECT_FALSE(Filled(23, 0)) << "the row that came in is blank";
        Feed("\x1b[1;1H\x1bM");
        EXPECT_FALSE(Filled(21, 0));
        EXPECT_TRUE(Filled(22, 0)) << "a reverse index scrolls back down";
        EXPECT_TRUE(Filled(23, 0));
    }
}

}  // namespace
}  // namespace vantro::test
