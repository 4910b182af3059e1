/*
 * Checks how the stored VT screen becomes cells to draw. Bytes go through the parser into the
 * session's planes, VtBuildCellAt or VtBuildCells turns them into cells with colours, flags and a
 * character set, and the run functions group the cells, map their codes and choose a font. The
 * fixture's session keeps its state from one Cell call to the next, so modes and renditions carry
 * over within a test.
 */
#include "engine/vt/vt_cells.h"

#include <gmock/gmock.h>

#include "engine/vt/vt_executor.h"
#include "engine/vt/vt_parser.h"
#include "engine/vt/vt_terminal.h"
#include "tests/support/recording_frontend.h"

namespace vantro::test {
namespace {

using ::testing::ElementsAre;
using ::testing::Optional;

class VtCells : public ::testing::Test {
protected:
    // Declared before state, which is initialised from it.
    Session& session = StartSession(SessionType::TerminalTelnet);
    VtState& state = VtStateOf(session);

    void SetUp() override {
        // Distinct colours for each kind of cell, so that a wrong table entry shows.
        for (int i = 0; i < 17; ++i) {
            // Entry i has foreground i and background 15 - i, so entry 5 gives the pair 5, 10. The
            // seventeenth entry wraps round to the values of entry 0.
            session.profile.vtForegroundColors[i] = i % 16;
            session.profile.vtBackgroundColors[i] = (15 - i) & 0x0F;
        }
        // Comes after the colours are set, so that the session starts with them in its profile.
        VtStartSession(session);
    }

    // Parses the bytes first and then builds a cell of row 0. The cursor stays where the bytes
    // leave it, so later calls begin with a cursor home to write column 0 again.
    DisplayCell Cell(std::string_view bytes, int column = 0) {
        VtDriveParser(session, AsBytes(bytes));
        return VtBuildCellAt(session, 0, column);
    }
};

TEST_F(VtCells, ColourPairsComeFromTheRenditionOrTheColourPlane) {
    EXPECT_EQ(Cell("a").colors, ColorPair(0, 15));
    EXPECT_EQ(Cell("\x1b[H\x1b[1;5ma").colors, ColorPair(5, 10)) << "bold and blink choose entry 5";
    // Colour numbers have red as 4 and blue as 1, so SGR 31 is 4 and SGR 42 is 2, each raised by
    // 8. The background table would give 5 for entry 10.
    EXPECT_EQ(Cell("\x1b[H\x1b[0;31;42ma").colors, ColorPair(8 + 4, 8 + 2))
        << "both halves come from the foreground table";
}

TEST_F(VtCells, ReverseScreenAndReverseRenditionCancel) {
    const Byte normal = Cell("a").colors;
    const Byte swapped = ColorPair(Background(normal), Foreground(normal));
    EXPECT_EQ(Cell("\x1b[H\x1b[7ma").colors, swapped);
    // SGR 0 drops the reverse rendition left by the call before, so only the reversed screen swaps
    // here. The screen is still reversed in the next call, where the two cancel.
    EXPECT_EQ(Cell("\x1b[?5h\x1b[H\x1b[0ma").colors, swapped);
    EXPECT_EQ(Cell("\x1b[H\x1b[7ma").colors, normal);
}

TEST_F(VtCells, InvisibleAndNullCellsShowBlanksInTheirColours) {
    const DisplayCell hidden = Cell("\x1b[8mx");
    EXPECT_EQ(hidden.character, ' ');
    EXPECT_EQ(static_cast<Byte>(hidden.flags), vt_rendition::kInvisible);
    EXPECT_EQ(hidden.colors, ColorPair(0, 15));
    // A zero is put straight into the plane, as no byte sequence is needed to test it.
    session.planes().characters[VtViewBase(session) + 5] = 0;
    EXPECT_EQ(VtBuildCellAt(session, 0, 5).character, ' ');
}

TEST_F(VtCells, LineDrawingCharactersAreDrawnFromTheSpecialFont) {
    const DisplayCell cell = Cell("\x1b(0q");
    EXPECT_EQ(cell.characterSet, '0');
    // The cell still holds the code of q; VtMapRun turns it into the glyph code, in place.
    std::vector<Byte> codes{cell.character};
    VtMapRun(state, codes, cell.characterSet);
    EXPECT_THAT(codes, ElementsAre(241));
    EXPECT_EQ(VtFontOfRun('0', vt_rendition::kBlink, true, true), VtRunFont::Special);
    EXPECT_EQ(VtFontOfRun('>', 0, true, true), VtRunFont::Special);
    // Blink selects the italic font only with both switches on. The special sets above win over
    // it.
    EXPECT_EQ(VtFontOfRun('B', vt_rendition::kBlink, true, true), VtRunFont::Italic);
    EXPECT_EQ(VtFontOfRun('B', vt_rendition::kBlink, false, true), VtRunFont::Screen);
    EXPECT_EQ(VtFontOfRun('B', vt_rendition::kBlink, true, false), VtRunFont::Screen);
}

TEST_F(VtCells, RunsMapTheirCharactersBySet) {
    struct Case {
        int set;
        Byte in, out;
    };
    // The national table serves the 'K' rows, and the preferred set makes '<' map as '[' does:
    // 0x57 gives 140 in both.
    state.nationalSet = 'K';
    VtSetNrcTable(session, 'K');
    state.preferredActive = kDecSupplemental;
    // Sets 'B', 0 and '>' drop the high bit (0xE1 to 0x61) and '{' sets it. '[' ignores it on
    // input, so 0x57 and 0xD7 agree.
    const Case cases[] = {
        {'B', 0xE1, 0x61}, {0, 0xE1, 0x61},  {'{', 0x61, 0xE1}, {'>', 0x9B, 0x1B}, {'[', 0x57, 140},
        {'[', 0xD7, 140},  {'[', 0x20, 130}, {'[', 0x24, ' '},  {'[', 0x28, 164},  {'[', 0x5D, 159},
        {'[', 0x77, 156},  {'[', 0x7D, 255}, {'[', 0x41, 0xC1}, {'<', 0x57, 140},  {'K', '[', 196},
        {'K', 0xFE, 223},  {'A', 'x', 'x'},
    };
    for (const Case& c : cases) {
        std::vector<Byte> codes{c.in};
        VtMapRun(state, codes, c.set);
        EXPECT_EQ(codes[0], c.out) << "set " << c.set << " code " << int(c.in);
    }
}

// A double-width line has room for half the columns. A run from column 30 on an 80-column line
// keeps 40 - 30 = 10 characters, and one that starts at 40 or later keeps none.
TEST_F(VtCells, DoubleLinesShowOnlyTheirFirstHalf) {
    EXPECT_EQ(VtDoubleLineCount(41, 5, 80), std::nullopt);
    EXPECT_EQ(VtDoubleLineCount(40, 1, 80), std::nullopt);
    EXPECT_THAT(VtDoubleLineCount(30, 20, 80), Optional(10));
    EXPECT_THAT(VtDoubleLineCount(0, 132, 132), Optional(66));
}

// The steps add up to the full height: five of 3 and a rest of 1 make 16. Speed 0, or smooth
// scrolling off, gives one jump.
TEST(VtScrollSteps, SmoothScrollingMovesBySpeedThenTheRest) {
    EXPECT_THAT(VtScrollSteps(true, 3, 16), ElementsAre(3, 3, 3, 3, 3, 1));
    EXPECT_THAT(VtScrollSteps(true, 4, 16), ElementsAre(4, 4, 4, 4));
    EXPECT_THAT(VtScrollSteps(true, 16, 16), ElementsAre(16));
    EXPECT_THAT(VtScrollSteps(true, 0, 16), ElementsAre(16));
    EXPECT_THAT(VtScrollSteps(false, 3, 16), ElementsAre(16));
}

TEST_F(VtCells, MarkedRowsSplitIntoRunsThatDrawAlike) {
    VtDriveParser(session, AsBytes("ab\x1b[1mcd\x1b[0me\r\n\r\n\x1b(0xx"));
    DisplayFrame cells;
    VtBuildCells(session, cells);
    std::array<Byte, 143> marks{};
    marks[0] = marks[2] = 1;
    // Row 0 splits as 2 + 2 + 1 + 75 = 80, where bold begins, where it ends and where writing
    // stops. Row 1 is unmarked and yields no run.
    const std::vector<CellRun> runs = VtMarkedRuns(cells, marks, 24, 80);
    std::vector<std::pair<int, int>> found;
    for (const CellRun& run : runs) found.emplace_back(run.first, run.count);
    // Written cells carry their set, erased ones none.
    EXPECT_THAT(found, ElementsAre(std::pair(0, 2), std::pair(2, 2), std::pair(4, 1), std::pair(5, 75),
                                   std::pair(2 * kVtRowLength, 2), std::pair(2 * kVtRowLength + 2, 78)));
}

TEST_F(VtCells, OnlyTheMarkedRowsAreBuiltWhenTheMarksAreGiven) {
    VtDriveParser(session, AsBytes("top\r\nmiddle\r\nbottom"));
    DisplayFrame cells;
    DisplayCell unbuilt;
    unbuilt.character = '#';
    // The filler shows which cells a build has touched.
    cells.fill(unbuilt);
    std::array<Byte, 3> marks{0, 1, 0};
    VtBuildCells(session, cells, marks);
    EXPECT_EQ(cells[kVtRowLength].character, 'm');
    EXPECT_EQ(cells[0].character, '#') << "an unmarked row is left as it was";
    EXPECT_EQ(cells[2 * kVtRowLength].character, '#');
    VtBuildCells(session, cells);
    EXPECT_EQ(cells[0].character, 't');
    EXPECT_EQ(cells[2 * kVtRowLength].character, 'b');
}

}  // namespace
}  // namespace vantro::test
