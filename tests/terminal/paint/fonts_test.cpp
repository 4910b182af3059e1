/*
 * Checks the choice of font cells on three levels: arithmetic on lists of sizes, the program's own
 * faces drawn through GDI, and a session whose window and font follow each other. The faces are
 * registered once for their suite, while each session test starts with a new 24 x 80 window of 8 x
 * 16 cells. Expected heights count one row more than the screen has, for the status line, and 3
 * pixels besides.
 */
#include "terminal/paint/fonts.h"

#include <gmock/gmock.h>

#include "engine/screen/status_line.h"
#include "shared/text.h"
#include "shared/win32/files.h"
#include "tests/terminal/paint/stand_ins.h"

namespace vantro {
namespace {

const std::vector<FontSize> kSizes = {{6, 12}, {8, 14}, {8, 16}, {10, 18}, {10, 20}, {12, 24}, {16, 32}};

// A step must change both the width and the height. From 8 x 14 upwards, 8 x 16 is passed over for
// its equal width and 10 x 18 is taken; from 10 x 20 downwards, 10 x 18 is passed over in the same
// way.
TEST(FontSizes, AStepMovesToTheNextWidthAndHeightOfTheList) {
    struct Case {
        FontSize from;
        int step;
        std::optional<FontSize> to;
    };
    const Case cases[] = {
        {{8, 16}, +1, FontSize{10, 18}},  {{10, 20}, -1, FontSize{8, 16}},
        {{8, 14}, +1, FontSize{10, 18}},  {{6, 12}, -1, FontSize{6, 12}},  // the smallest stays
        {{16, 32}, +1, FontSize{16, 32}},                                  // so does the largest
        {{9, 17}, +1, std::nullopt},  // a size of no list changes nothing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StepInSizeList(kSizes, c.from, c.step), c.to)
            << c.from.width << "x" << c.from.height << " " << c.step;
    }
}

TEST(FontSizes, FittingTakesTheLargestCellThatFitsTheWindow) {
    // 640 / 80 = 8 wide, and (480 - 28 - 3) / 25 = 17 high, rounded down. Of the list, 8 x 16 is
    // the largest inside, as 10 x 18 is too wide.
    const FontSize target = CellForClientArea(640, 480, 24, 80, 28);
    EXPECT_EQ(target, (FontSize{8, 17}));
    std::vector<FontSize> byArea = kSizes;
    EXPECT_EQ(FindFittingFontSize(byArea, target), (FontSize{8, 16}));
    EXPECT_EQ(FindFittingFontSize(byArea, {5, 10}), (FontSize{6, 12})) << "nothing fits: the smallest";
    EXPECT_EQ(FindFittingFontSize({}, {7, 15}), (FontSize{7, 15})) << "a scalable face takes the cell itself";

    const SIZE client = ClientSizeForGrid(24, 80, {8, 16}, 28);
    EXPECT_EQ(client.cx, 640);
    EXPECT_EQ(client.cy, 25 * 16 + 28 + 3);
}

TEST(FontSizes, TheDefaultHeightIsTenPoints) {
    // A negative height asks GDI for the character height without internal leading. 10 * 96 / 72
    // is 13.3 and 10 * 120 / 72 is 16.7; both lose their fraction, so the second is 16 and not 17.
    EXPECT_EQ(PointsToHeight(10, 96), -13);
    EXPECT_EQ(PointsToHeight(10, 120), -16);
}

class ProgramFontsTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_GT(RegisterProgramFonts(test::DistFolder()), 0); }

    // The pixels that a character sets in a cell of the font.
    static int InkOf(const char* face, int height, int width, BYTE charset, char character) {
        LOGFONT wanted{};
        // Positive, so this is the height of the whole cell, unlike the negative heights of
        // PointsToHeight.
        wanted.lfHeight = height;
        wanted.lfWidth = width;
        wanted.lfCharSet = charset;
        StoreText(wanted.lfFaceName, face);
        const OwnedFont font(CreateFontIndirect(&wanted));
        const OwnedDc dc(CreateCompatibleDC(nullptr));
        const OwnedBitmap bitmap(CreateBitmap(64, 80, 1, 1, nullptr));
        // Declared after the objects they select, the selections are undone first; GDI objects
        // should not be deleted while a context still holds them.
        const SelectedObject selectedBitmap(dc.get(), bitmap.get());
        const SelectedObject selectedFont(dc.get(), font.get());
        // The new bitmap's bits are undefined, so it is cleared first. Text is black on white by
        // default, and counting black pixels then gives 0 for an empty glyph.
        PatBlt(dc.get(), 0, 0, 64, 80, WHITENESS);
        TextOut(dc.get(), 0, 0, &character, 1);
        int ink = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 64; ++x) ink += GetPixel(dc.get(), x, y) == RGB(0, 0, 0);
        return ink;
    }
};

TEST_F(ProgramFontsTest, TheScreenFaceHasCellsFromALaptopToALargeScreen) {
    const std::vector<FontSize> sizes = ListFontSizes(kOwnFontFace, SizeOrder::ByWidthThenHeight);
    ASSERT_FALSE(sizes.empty());
    EXPECT_LE(sizes.front().height, 12);
    EXPECT_GE(sizes.back().height, 64) << "an 80-column screen fills a 4K display";
    for (FontSize size : sizes) {
        // A copy, so that the shared default font stays as it is for the other tests.
        LOGFONT wanted = DefaultScreenFont();
        wanted.lfHeight = size.height;
        wanted.lfWidth = size.width;
        const OwnedFont font(CreateFontIndirect(&wanted));
        const std::optional<FontMetrics> metrics = GetFontMetrics(font.get());
        ASSERT_TRUE(metrics);
        EXPECT_EQ(metrics->face, kOwnFontFace);
        // GDI picks the nearest font when it has no exact one, so the face and the cell are both
        // compared with what was asked for.
        EXPECT_EQ(FontSize(metrics->cellWidth, metrics->cellHeight), size);
    }
}

TEST_F(ProgramFontsTest, TheDefaultFontIsTheProgramsOwn) {
    // Sets the height of the default font, so it has to run before the font is created from it.
    InitDefaultFontHeight();
    const OwnedFont font(CreateFontIndirect(&DefaultScreenFont()));
    const std::optional<FontMetrics> metrics = GetFontMetrics(font.get());
    ASSERT_TRUE(metrics);
    EXPECT_EQ(metrics->face, kOwnFontFace);
    EXPECT_EQ(FontSize(metrics->cellWidth, metrics->cellHeight), (FontSize{8, 14}))
        << "ten points at 96 per inch";
}

TEST_F(ProgramFontsTest, EachFaceDrawsItsOwnGlyphs) {
    EXPECT_GT(InkOf(kOwnFontFace, 16, 8, ANSI_CHARSET, '\x83'), InkOf(kOwnFontFace, 16, 8, ANSI_CHARSET, 'X'))
        << "the status font's lock mark is an inverted X";
    EXPECT_GT(InkOf(kVtFontFace, 16, 8, ANSI_CHARSET, '\xF1'), 0)
        << "the horizontal line of the line-drawing set";
    EXPECT_GT(InkOf(kVtFontFace, 16, 8, ANSI_CHARSET, '\x1B'), 0) << "a displayed control";
    EXPECT_GT(InkOf(kAplFontFace, 16, 8, ANSI_CHARSET, '\xB2'), 0) << "the APL iota";
    EXPECT_EQ(InkOf(kAplFontFace, 16, 8, ANSI_CHARSET, '\x01'), 0);
}

}  // namespace
}  // namespace vantro

namespace vantro::test {
namespace {

class SessionFontTest : public testing::Test {
protected:
    PaintedSession painted{8, 16};
    Session& session = painted.session();
    // A reference, so each check sees the metrics after the latest change. Members are initialised
    // in this order, and both references depend on the ones before them.
    const WindowMetrics& live = session.block().windowInfo.current.live;

    SIZE client() const {
        RECT area{};
        GetClientRect(painted.window(), &area);
        return {area.right, area.bottom};
    }
};

TEST_F(SessionFontTest, StepsGoThroughTheStrikesAndTheWindowFollows) {
    StepFontSize(session, +1);
    EXPECT_EQ(FontSize(live.cellWidth, live.cellHeight), (FontSize{10, 18}));
    EXPECT_EQ(client().cx, 80 * 10);
    // 25 * 18 + 3 = 453 pixels; the status line begins one row higher, at 24 * 18 + 3 = 435.
    EXPECT_EQ(client().cy, 25 * 18 + 3);
    EXPECT_EQ(session.block().options.statusLineOffset, 24 * 18 + 3);
    StepFontSize(session, -1);
    StepFontSize(session, -1);
    EXPECT_EQ(FontSize(live.cellWidth, live.cellHeight), (FontSize{6, 12}));
    StepFontSize(session, -1);
    EXPECT_EQ(FontSize(live.cellWidth, live.cellHeight), (FontSize{6, 12}));
    EXPECT_TRUE(session.updatesAllowed()) << "updates come back after the step";
}

TEST_F(SessionFontTest, AnotherScreenSizeResizesTheWindowOrFitsTheFont) {
    // Plays a change of screen size by the host. Rows, columns and size must agree, so they are
    // set together before the fit. The resulting client area is then stored in the live metrics,
    // from which the next change starts.
    const auto switchTo = [&](int rows, int columns) {
        session.screen().rows = rows;
        session.screen().columns = columns;
        session.screen().size = rows * columns;
        FitWindowToScreenSize(session);
        const SIZE area = client();
        session.block().windowInfo.current.live.clientWidth = area.cx;
        session.block().windowInfo.current.live.clientHeight = area.cy;
    };

    session.profile.switchingType = SwitchingType::ResizeWindow;
    switchTo(32, 80);
    EXPECT_EQ(FontSize(live.cellWidth, live.cellHeight), (FontSize{8, 16}));
    EXPECT_EQ(client().cy, 33 * 16 + 3);
    EXPECT_EQ(session.block().options.statusLineOffset, 32 * 16 + 3);

    switchTo(24, 80);
    session.profile.switchingType = SwitchingType::FitFont;
    // The window is still 640 x 403 from the 24 rows. That leaves 640 / 80 = 8 by (403 - 3) / 33 =
    // 12 for a cell, and 6 x 12 is the largest strike inside.
    switchTo(32, 80);
    EXPECT_EQ(FontSize(live.cellWidth, live.cellHeight), (FontSize{6, 12}))
        << "the largest strike for 33 rows";

    // Each size keeps its own font: back at 24 x 80 the font of that size returns.
    // Each size keeps its own font: back at 24 x 80 the font of that size returns, although fitting the
    // window would give a larger one.
    switchTo(24, 80);
    // Set by name to a size that differs from the 8 x 16 of the start, so that its return below
    // can only come from the font kept for 24 x 80.
    SetSessionFontByName(session, 8, 14, FW_NORMAL, kOwnFontFace);
    session.profile.switchingType = SwitchingType::KeepEachSize;
    switchTo(32, 80);
    EXPECT_EQ(FontSize(live.cellWidth, live.cellHeight), (FontSize{6, 12}));
    switchTo(24, 80);
    EXPECT_EQ(FontSize(live.cellWidth, live.cellHeight), (FontSize{8, 14}));
}

TEST_F(SessionFontTest, FittingTakesTheLargestStrikeThatFills) {
    FitFontToWindow(session, 1000, 700);
    // 1000 / 80 = 12 wide, (700 - 3) / 25 = 27 high: 12 x 24 is the largest strike inside.
    EXPECT_EQ(FontSize(live.cellWidth, live.cellHeight), (FontSize{12, 24}));
    // The status line has its own font, which must still be there after the cell has changed.
    EXPECT_TRUE(HasStatusFont(session));
}

}  // namespace
}  // namespace vantro::test
