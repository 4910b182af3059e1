#include "engine/vt/vt_rectangles.h"

#include <gmock/gmock.h>

#include "engine/vt/vt_parser.h"
#include "engine/vt/vt_state.h"
#include "engine/vt/vt_terminal.h"
#include "tests/support/recording_frontend.h"

namespace vantro::test {
namespace {

class VtRectangles : public ::testing::Test {
protected:
    Session& session = StartSession(SessionType::TerminalTelnet);
    VtState& state = VtStateOf(session);

    void SetUp() override {
        VtStartSession(session);
        // Rows 1-4 read "a1234...", "b1234...", and so on across all 80 columns.
        for (const char letter : std::string("abcd")) {
            Feed(std::string(1, letter) +
                 std::string(79, letter == 'a'   ? '1'
                                 : letter == 'b' ? '2'
                                                 : '3') +
                 "\r\n");
        }
    }

    void Feed(std::string_view bytes) { VtDriveParser(session, AsBytes(bytes)); }

    std::string Row(int row, int column = 0, int count = 80) {
        const int start = state.pageOffset + row * kVtRowLength + column;
        return std::string(AsText(session.planes().characters.subspan(start, count)));
    }

    Byte RenditionAt(int row, int column) {
        return state.renditions()[state.pageOffset + row * kVtRowLength + column];
    }
};

TEST_F(VtRectangles, ACopyOntoAnOverlappingRectangleArrivesWhole) {
    // Rows 1-3 one row down and one column right: each row lands where the next source row lies.
    Feed("\x1b[1;1;3;4;1;2;2;1$v");
    EXPECT_EQ(Row(0, 0, 5), "a1111");
    EXPECT_EQ(Row(1, 0, 6), "ba1112");
    EXPECT_EQ(Row(2, 0, 6), "cb2223");
    EXPECT_EQ(Row(3, 0, 6), "dc3333");
    // And back up again.
    Feed("\x1b[2;2;4;5;1;1;1;1$v");
    EXPECT_EQ(Row(0, 0, 5), "a1111");
    EXPECT_EQ(Row(1, 0, 5), "b2221");
    EXPECT_EQ(Row(2, 0, 5), "c3332");
}

TEST_F(VtRectangles, ACopyIsCutAtTheEdgesOfThePage) {
    Feed("\x1b[1;1;2;80;1;24;75;1$v");
    EXPECT_EQ(Row(23, 74, 6), "a11111");
    EXPECT_EQ(Row(0, 0, 2), "a1") << "the source is left as it was";
    Feed("\x1b[1;1;1;3;1;25;1;1$v\x1b[1;1;1;3;1;1;81;1$v");
    EXPECT_EQ(Row(0, 0, 3), "a11") << "a destination outside the page copies nothing";
}

TEST_F(VtRectangles, FillEraseAndSelectiveErase) {
    Feed("\x1b[127;1;1;4;80$x\x1b[159;1;1;4;80$x\x1b[31;1;1;4;80$x");
    EXPECT_EQ(Row(0, 0, 3), "a11") << "controls and DEL fill nothing";
    Feed("\x1b[1mx\x1b[0;31m\x1b[35;2;2;3;3$x");
    EXPECT_EQ(Row(1, 0, 4), "b##2");
    EXPECT_EQ(Row(2, 0, 4), "c##3");
    // The fill takes the current colour and rendition, not those of the cells it covers.
    EXPECT_EQ(RenditionAt(1, 1), 0);
    EXPECT_NE(state.colour, 0);
    EXPECT_EQ(state.colours()[state.pageOffset + 2 * kVtRowLength + 2], state.colour);
    EXPECT_EQ(state.colours()[state.pageOffset + 2 * kVtRowLength + 3], 0);
    Feed("\x1b[1;70;1;200$z");
    EXPECT_EQ(Row(0, 68, 12), "1" + std::string(11, ' ')) << "erased up to the last column";
    // Protect the first two columns of row 4, then erase the row selectively.
    Feed("\x1b[4;1H\x1b[1\"qXY\x1b[0\"q\x1b[4;1;4;6${");
    EXPECT_EQ(Row(3, 0, 7), "XY    3");
    Feed("\x1b[4;1;4;6$z");
    EXPECT_EQ(Row(3, 0, 3), "   ");
    EXPECT_EQ(RenditionAt(3, 0), 0) << "a plain erase clears the attributes";
}

TEST_F(VtRectangles, OriginModeCountsFromTheMargins) {
    Feed("\x1b[2;4r\x1b[?6h\x1b[1;1;1;2$z\x1b[?6l");
    EXPECT_EQ(Row(0, 0, 2), "a1");
    EXPECT_EQ(Row(1, 0, 3), "  2");
}

TEST_F(VtRectangles, AttributesChangeInStreamOrRectangleExtent) {
    // Stream extent: row 2 from column 70 to the end, then row 3 up to column 5.
    Feed("\x1b[2;70;3;5;1$r");
    EXPECT_EQ(RenditionAt(1, 68), 0);
    EXPECT_EQ(RenditionAt(1, 69), vt_rendition::kBold);
    EXPECT_EQ(RenditionAt(1, 79), vt_rendition::kBold);
    EXPECT_EQ(RenditionAt(2, 4), vt_rendition::kBold);
    EXPECT_EQ(RenditionAt(2, 5), 0);
    // Rectangle extent: the columns of each row only; reversing toggles.
    Feed("\x1b[2*x\x1b[1;2;2;3;1;4$t");
    EXPECT_EQ(RenditionAt(0, 1), vt_rendition::kBold | vt_rendition::kUnderline);
    EXPECT_EQ(RenditionAt(1, 69), vt_rendition::kBold) << "outside the rectangle";
    Feed("\x1b[1;2;2;3;1$t\x1b[1;1;1;80;0;5$r");
    EXPECT_EQ(RenditionAt(0, 1), vt_rendition::kBlink) << "SGR 0 clears, then 5 sets blink";
    EXPECT_EQ(Row(0, 0, 2), "a1") << "characters stay";
}

}  // namespace
}  // namespace vantro::test
