/*
 * Paints a formatted 3270 screen at three cell sizes and checks the result by counting pixels of a
 * colour inside cells. The fixture writes fields and text directly into the session's planes, and
 * fillColourfulScreen builds the screen that the tests share. Some tests then force a full repaint
 * through paintAll, while others change a few cells and call the painter alone, to see which parts
 * it draws again. Expected colours are looked up through the session's profile or the palette.
 */
#include "terminal/paint/painter.h"

#include <gmock/gmock.h>

#include <chrono>

#include "engine/frontend.h"
#include "engine/screen/changes.h"
#include "shared/text.h"
#include "terminal/paint/colors.h"
#include "terminal/paint/fonts.h"
#include "terminal/paint/status_painter.h"
#include "tests/support/test_data.h"
#include "tests/terminal/paint/stand_ins.h"

namespace vantro::test {
namespace {

constexpr Byte kProtected = 0x20;
constexpr Byte kIntensified = 0x08;
constexpr Byte kReverse = 0x80;
// This value contains the bit of kReverse, so the top two bits are one code and not two separate
// flags.
constexpr Byte kUnderscore = 0xC0;
constexpr Byte kBox = 0x0F;

// Host colours 0xF1-0xF7 are kept as 2-8 in bits 5-1.
constexpr Byte HostColor(int host) {
    // Red, 0xF2, gives (2 + 1) << 1 = 0x06, and 0xF7 gives 0x10. The top two bits stay clear, so a
    // highlighting value can be combined with the colour by OR.
    return static_cast<Byte>(((host - 0xF0) + 1) << 1);
}

struct CellSize {
    int width;
    int height;
};

class PainterTest : public testing::TestWithParam<CellSize> {
protected:
    PaintedSession painted{GetParam().width, GetParam().height};
    Session& session = painted.session();
    // Read once when the fixture is built, after session, which it needs. A test that changed the
    // screen size would have to set it again.
    int columns = session.columns();

    void field(int row, int column, Byte attribute, Byte extended = 0, Byte outline = 0) {
        const int position = row * columns + column;
        // The mask drops the bits outside 0x3D, and 0x80 keeps the stored byte from being zero
        // even for an attribute of 0. A protected, intensified field, 0x28, is stored as 0xA8.
        session.planes().fieldAttributes[position] = static_cast<Byte>((attribute & 0x3D) | 0x80);
        session.planes().extendedAttributes[position] = extended;
        session.planes().outlines[position] = outline;
        session.screen().lastAttributePosition = position;
    }
    void text(int row, int column, std::string_view characters) {
        const Bytes codes = Ebcdic(characters);
        // The field's attribute takes a cell of its own, so a field's text is written from the
        // column after it.
        std::copy(codes.begin(), codes.end(), session.planes().characters.begin() + row * columns + column);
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
    COLORREF color(int index) const { return LogicalColorValue(index); }
    COLORREF foreground(int tableIndex) const { return color(session.profile.foregroundColors[tableIndex]); }

    // A formatted screen with a field in every colour and highlighting.
    void fillColourfulScreen() {
        session.screen().extendedColorInUse = true;
        field(0, 0, kProtected | kIntensified);
        text(0, 1, "VANTRO  SCREEN PAINTER");
        const char* names[] = {"BLUE", "RED", "PINK", "GREEN", "TURQUOISE", "YELLOW", "WHITE"};
        for (int i = 0; i < 7; ++i) {
            // Row 2 + i carries host colour 0xF1 + i, so row 3 is red and row 4 pink; the tests
            // rely on these rows.
            field(2 + i, 0, kProtected, HostColor(0xF1 + i));
            text(2 + i, 1, names[i]);
            field(2 + i, 20, 0, kUnderscore | HostColor(0xF1 + i));
            text(2 + i, 21, "input field");
            // This field ends the input field before it, so the underscore and colour stop at
            // column 40.
            field(2 + i, 40, kProtected);
        }
        field(10, 0, kProtected, kReverse | HostColor(0xF4));
        text(10, 1, "REVERSE VIDEO");
        field(10, 30, kProtected);
        field(12, 2, 0, HostColor(0xF6), kBox);
        text(12, 3, "OUTLINED");
        field(12, 30, kProtected);
        field(14, 0, kProtected, HostColor(0xF5));
        text(14, 1, "APL:");
        for (int i = 0; i < 6; ++i) {
            // The six characters fill columns 6 to 11, behind the label in columns 1 to 4. Their
            // character set must be set cell by cell as well as their codes.
            const int position = 14 * columns + 6 + i;
            session.planes().characters[position] =
                std::array<Byte, 6>{0xB0, 0xB2, 0xB3, 0xB4, 0x9D, 0xBA}[i];
            session.planes().characterSets[position] = 1;
        }
        field(14, 20, kProtected);
        field(23, 0, kProtected | kIntensified, HostColor(0xF2));
        text(23, 1, "PF3=END  PF7=UP  PF8=DOWN");
        field(23, 40, kProtected);
        // The cursor stands at the start of the first input field, in a cell whose pixels no test
        // here checks.
        session.screen().cursor = 2 * columns + 21;
    }
};

TEST_P(PainterTest, AColourfulScreenIsDrawnInItsColoursWithAReadableStatusRow) {
    fillColourfulScreen();
    StoreText(session.block().identity.hostAddress, "host.example.test");
    paintAll();
    RedrawSessionScreen(session, true);
    painted.pump();

    // Host colour 0xF0 + n is the colour table's entry 16 + n.
    EXPECT_GT(pixelsOf(cell(3, 1), foreground(18)), 0) << "red text";
    const int area = GetParam().width * GetParam().height;
    // The two counts must add up to the whole cell, 128 pixels at 8 x 16, so a single pixel of a
    // third colour, such as a blended edge, fails the test.
    EXPECT_EQ(pixelsOf(cell(3, 1), color(0)) + pixelsOf(cell(3, 1), foreground(18)), area) << "on black";
    EXPECT_GT(pixelsOf(cell(4, 21), foreground(19)), 0) << "an underscored pink input field";
    EXPECT_GT(pixelsOf(cell(10, 2), foreground(20)), area / 2) << "reverse video: a green background";
    EXPECT_GT(pixelsOf(cell(14, 6), foreground(21)), 0) << "an APL alpha in turquoise";
    // The row count is one past the last screen row, so cell() gives the place just below the
    // screen.
    const int statusRow = session.rows();
    const RECT status = {cell(0, 0).left, cell(statusRow, 0).top + 3, cell(0, 79).right,
                         cell(statusRow, 0).bottom + 3};
    EXPECT_GT(pixelsOf(status, color(session.profile.backgroundColors[32])), 0)
        << "the status row's own colours";

    // Images are written only when the variable is set, and the folder must already exist, as
    // nothing here creates it.
    if (const char* folder = getenv("VANTRO_PAINT_IMAGES"))
        painted.saveImage(Format("%s\\screen-%ix%i.bmp", folder, GetParam().width, GetParam().height));
}

TEST_P(PainterTest, OnlyRowsThatChangedAreDrawnAgain) {
    fillColourfulScreen();
    paintAll();
    // Spoil rows 3 and 5 on the screen; the painter knows nothing of that.
    const WindowDc dc(painted.window());
    const OwnedBrush magenta(CreateSolidBrush(RGB(255, 0, 255)));
    // The change below is in column 50 of row 5, so column 45 lies before it, column 55 after it,
    // and row 3 has no change at all.
    for (RECT area : {cell(3, 55), cell(5, 45), cell(5, 55)}) FillRect(dc.get(), &area, magenta.get());
    text(5, 50, "X");
    // Nothing is marked as changed here, so the painter has to find the new character itself.
    RepaintScreen(session);
    const COLORREF spoilt = RGB(255, 0, 255);
    EXPECT_GT(pixelsOf(cell(3, 55), spoilt), 0) << "an unchanged row stays as it was";
    EXPECT_GT(pixelsOf(cell(5, 45), spoilt), 0) << "so does a changed row before its first change";
    EXPECT_EQ(pixelsOf(cell(5, 55), spoilt), 0) << "the rest of the row is drawn";
}

TEST_P(PainterTest, ACellTypedAtOnceIsDrawnAndCountsAsOnTheScreen) {
    fillColourfulScreen();
    paintAll();
    session.fields().count = 1;
    // On 80 columns the field covers positions 261 to 279, ending just before the attribute in
    // column 40. The cell typed below, 265, lies inside it.
    session.fields().entries[0] = {
        .first = 3 * columns + 21, .length = 19, .extendedAttribute = HostColor(0xF2)};
    text(3, 25, "Z");
    Paint3270Cell(session, 3 * columns + 25);
    EXPECT_GT(pixelsOf(cell(3, 25), color(12)), 0);

    // The host puts back what was there: the comparison must not take the typed cell for unchanged.
    text(3, 25, "l");
    RepaintScreen(session);
    const WindowDc dc(painted.window());
    EXPECT_GT(pixelsOf(cell(3, 25), color(12)), 0);
}

TEST_P(PainterTest, APictureShowsThroughCellsOnBlack) {
    fillColourfulScreen();
    const COLORREF picture = RGB(10, 200, 30);
    RECT client{};
    GetClientRect(painted.window(), &client);
    const WindowDc dc(painted.window());
    const OwnedBitmap bitmap(CreateCompatibleBitmap(dc.get(), client.right, client.bottom));
    {
        // The inner block takes the bitmap out of this context before the painter gets it, because
        // GDI lets a bitmap be selected into only one context at a time.
        const OwnedDc memory(CreateCompatibleDC(dc.get()));
        const SelectedObject selected(memory.get(), bitmap.get());
        const OwnedBrush brush(CreateSolidBrush(picture));
        FillRect(memory.get(), &client, brush.get());
    }
    ScbGraphics& graphics = session.block().graphics;
    graphics.bitmap = ToHandle32(bitmap.get());
    graphics.imageValid = true;
    paintAll();
    EXPECT_EQ(pixelsOf(cell(20, 40), picture), GetParam().width * GetParam().height) << "a blank on black";
    EXPECT_EQ(pixelsOf(cell(10, 2), picture), 0) << "reverse video hides the picture";
    EXPECT_GT(pixelsOf(cell(3, 1), foreground(18)), 0) << "text is drawn over the picture";
    // The session holds only a handle, and the bitmap is deleted when the test ends, so the handle
    // is cleared first.
    graphics = {};
}

TEST_P(PainterTest, DrawingAFullScreenRowByRowIsQuick) {
    fillColourfulScreen();
    constexpr int kScreens = 50;
    const auto start = std::chrono::steady_clock::now();
    // paintAll marks everything changed each time round, so no pass gets quicker because the
    // screen is already up to date.
    for (int i = 0; i < kScreens; ++i) paintAll();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const double milliseconds = std::chrono::duration<double, std::milli>(elapsed).count() / kScreens;
    RecordProperty("MillisecondsPerScreen", std::to_string(milliseconds));
    std::printf("one 24 x 80 screen: %.2f ms\n", milliseconds);
    // The limit applies to the average: the 50 screens together may take up to 2.5 seconds.
    EXPECT_LT(milliseconds, 50.0);
}

// A laptop's cell, a desktop's, and one of the doubled cells of large screens.
INSTANTIATE_TEST_SUITE_P(CellSizes, PainterTest,
                         testing::Values(CellSize{8, 16}, CellSize{12, 24}, CellSize{20, 36}),
                         [](const testing::TestParamInfo<CellSize>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, hence the x between the numbers, as in Cell8x16.
                             return Format("Cell%ix%i", info.param.width, info.param.height);
                         });

}  // namespace
}  // namespace vantro::test
