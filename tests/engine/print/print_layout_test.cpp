#include "engine/print/print_layout.h"

#include <gtest/gtest.h>

namespace vantro::test {
namespace {

// A letter page at 300 pixels per inch, less a quarter inch that the printer cannot reach on each side.
constexpr PrintPage kPortrait{2400, 3150, 300, 300};

// A fixed-pitch face: six tenths of the size wide, and a quarter more than it high.
CellSize Courier(int points) {
    return {points * 300 * 6 / 720, points * 300 * 5 / 288};
}

TEST(PrintLayout, ShrinksTheFontUntilAWideScreenFits) {
    const PrintLayout layout = LayOutPrint(kPortrait, {0, 0, 132, 27}, 12, PageLocation::Centered, Courier);
    EXPECT_LT(layout.points, 12);
    EXPECT_LE(132 * layout.cellWidth, kPortrait.width - kPortrait.dpiX);
    EXPECT_GT(132 * Courier(layout.points + 1).width, kPortrait.width - kPortrait.dpiX);
    EXPECT_EQ(layout.left, (kPortrait.width - layout.width) / 2);
}

TEST(PrintLayout, PlacesTheBlockAsThePageLocationSays) {
    const PrintLayout centred = LayOutPrint(kPortrait, {0, 0, 80, 24}, 10, PageLocation::Centered, Courier);
    EXPECT_EQ(centred.points, 10);
    EXPECT_EQ(centred.width, 80 * Courier(10).width);
    EXPECT_EQ(centred.left, (kPortrait.width - centred.width) / 2);
    EXPECT_EQ(centred.top, (kPortrait.height - centred.height) / 2);

    const PrintLayout corner = LayOutPrint(kPortrait, {0, 0, 80, 24}, 10, PageLocation::UpperLeft, Courier);
    EXPECT_EQ(corner.left, 150);
    EXPECT_EQ(corner.top, 150);
}

TEST(PrintLayout, StopsAtOnePointWhenNothingFits) {
    int smallest = 99;
    const PrintLayout layout =
        LayOutPrint({100, 100, 300, 300}, {0, 0, 132, 27}, 12, PageLocation::Centered, [&](int points) {
            smallest = std::min(smallest, points);
            return Courier(points);
        });
    EXPECT_EQ(layout.points, 1);
    EXPECT_EQ(smallest, 1);
    EXPECT_EQ(layout.left, 150);  // wider than the page: at the margin
}

}  // namespace
}  // namespace vantro::test
