/*
 * Checks how lines, markers, arcs, fillets and areas turn into canvas calls, by drawing short
 * order strings in session 0 and looking at the recorded calls. Solid lines and curves arrive as
 * polylines, while single pixels and the dots of a dashed line arrive as rectangles. Areas gather
 * their points between 0x68 and 0x60 and arrive as one fill. Expected pixels follow from the field
 * set up by start_session(), where (0, 0) lies at (320, 199) and y grows upwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/state.h"
#include "tests/graphics/recording_canvas.h"

namespace graphics {
namespace {

using ::testing::ElementsAre;

class Primitives : public ::testing::Test {
protected:
    void SetUp() override { start_session(0); }
    RecordingCanvas canvas;
};

TEST_F(Primitives, LineToTheCurrentPositionPaintsOnePixel) {
    // Both orders name (10, 10), so the line has no length. It becomes a rectangle one pixel wide
    // instead of a polyline.
    draw(0, {0x21, 4, 0, 10, 0, 10, 0x81, 4, 0, 10, 0, 10}, &canvas);
    EXPECT_TRUE(canvas.polylines.empty());
    ASSERT_EQ(canvas.rects.size(), 1u);
    EXPECT_EQ(canvas.rects[0].x, 329);
    EXPECT_EQ(canvas.rects[0].width, 1);
}

TEST_F(Primitives, ExclusiveOrMixDrawsEveryLineWithExclusiveOr) {
    // 0xC1 carries its own starting point, so the second copy covers the same pixels as the first,
    // wherever the current position was left.
    const std::vector<std::uint8_t> line = {0xC1, 8, 0, 0, 0, 0, 0, 50, 0, 0};
    std::vector<std::uint8_t> orders = {0x0C, 4};
    orders.insert(orders.end(), line.begin(), line.end());
    orders.insert(orders.end(), line.begin(), line.end());
    draw(0, orders, &canvas);
    EXPECT_THAT(canvas.polylineOps, ElementsAre(RasterOp::Xor, RasterOp::Xor));
    EXPECT_EQ(canvas.polylines[0].points, canvas.polylines[1].points);
}

TEST_F(Primitives, DashedLineFollowsItsRunsAcrossSegments) {
    // Line type 1: one pixel on, two off; from the top left corner 4 pixels to the right, then 2 down. Each
    // segment paints its first pixel, and the runs go on from where the last segment left them.
    draw(0, {0x18, 1, 0x21, 4, 0xFE, 0x98, 0, 191, 0xA1, 4, 4, 0, 0, 0xFE}, &canvas);
    std::vector<DevicePoint> painted;
    for (const Rect& r : canvas.rects) painted.push_back({r.x, r.y});
    EXPECT_THAT(painted,
                ElementsAre(DevicePoint{0, 0}, DevicePoint{3, 0}, DevicePoint{4, 0}, DevicePoint{4, 2}));
}

TEST_F(Primitives, MarkerNineIsOnePixelAndMarkerZeroSelectsTheDefault) {
    draw(0, {0x29, 9, 0xC2, 4, 0, 0, 0, 0}, &canvas);
    ASSERT_EQ(canvas.rects.size(), 1u);
    EXPECT_EQ(canvas.rects[0].x, 320);
    EXPECT_EQ(canvas.rects[0].y, 199);
    draw(0, {0x29, 0}, &canvas);
    EXPECT_EQ(library().rows[0].attributes.marker, 1);
}

TEST_F(Primitives, ThreePointsOnOneLineDrawTwoStraightLines) {
    draw(0, {0xC6, 12, 0, 0, 0, 0, 0, 10, 0, 10, 0, 20, 0, 20}, &canvas);
    ASSERT_EQ(canvas.polylines.size(), 1u);
    EXPECT_EQ(canvas.polylines[0].points.size(), 3u);
}

TEST_F(Primitives, ArcThroughThreePointsStaysOnItsCircle) {
    // The points are (100, 0), (0, 100) and (-100, 0), so the circle has its centre at the origin
    // and a radius of 100 units.
    draw(0, {0xC6, 12, 0, 100, 0, 0, 0, 0, 0, 100, 0xFF, 0x9C, 0, 0}, &canvas);
    ASSERT_EQ(canvas.polylines.size(), 1u);
    const std::vector<DevicePoint>& points = canvas.polylines[0].points;
    EXPECT_GT(points.size(), 10u);
    const DevicePoint centre = map_point({0, 0});
    for (const DevicePoint& p : points) {
        // Turns pixels back into units, since a pixel is not equally wide and high in units and
        // the circle is round only there. The tolerance of 2.5 leaves room for rounding to whole
        // pixels and for the straight pieces.
        const double x = (p.x - centre.x) / (640.0 / 719);
        const double y = (p.y - centre.y) / (399.0 / 383);
        EXPECT_NEAR(std::hypot(x, y), 100, 2.5);
        EXPECT_LE(p.y, centre.y + 1);  // the upper half, through (0, 100)
    }
}

TEST_F(Primitives, FullArcWithAMultiplierOfOneAndAHalf) {
    // 0x22 sets an ellipse of 20 by 20 units and 0xC7 draws it around (0, 0), scaled by its last
    // two bytes: 20 x 1.5 = 30 units, or 26.7 pixels. The current position stays at the centre.
    draw(0, {0x22, 8, 0, 20, 0, 20, 0, 0, 0, 0, 0xC7, 6, 0, 0, 0, 0, 0x01, 0x05}, &canvas);
    ASSERT_EQ(canvas.polylines.size(), 1u);
    const std::vector<DevicePoint>& points = canvas.polylines[0].points;
    EXPECT_EQ(points.front(), points.back());
    const DevicePoint centre = map_point({0, 0});
    int right = 0;
    for (const DevicePoint& p : points) right = std::max(right, p.x - centre.x);
    EXPECT_EQ(right, 27);  // 30 units
    EXPECT_EQ(library().rows[0].attributes.current.x, 0);
}

TEST_F(Primitives, AreaReturningTwiceToItsStartFillsTwoPolygonsAtOnce) {
    // One 0xC1 order with eight points. The fourth is (0, 0) again and closes the first triangle,
    // so (20, 20) begins a second one, which gives the counts 4 and 4.
    draw(0, {0x68, 0x80, 0xC1, 32, 0,  0, 0,  0, 0,  10, 0,  0, 0,  10, 0,  10, 0,  0,    0,
             0,    0,    20,   0,  20, 0, 30, 0, 20, 0,  30, 0, 30, 0,  20, 0,  20, 0x60, 0},
         &canvas);
    ASSERT_EQ(canvas.fills.size(), 1u);
    EXPECT_THAT(canvas.fills[0].counts, ElementsAre(4, 4));
    EXPECT_FALSE(canvas.fills[0].transparent);
    EXPECT_TRUE(canvas.polylines.empty());
}

TEST_F(Primitives, AreaBoundaryTakesTheColourChangedInside) {
    // 0xC0 asks for the boundary too, which 0x80 in the test above does not. The colour changes
    // between the two line orders, so the boundary must keep the colour that held when each part
    // was added.
    draw(0,
         {0x68, 0xC0, 0xC1, 12, 0, 0, 0, 0, 0, 10, 0, 0, 0, 10, 0, 10, 0x0A, 2, 0x81, 4, 0, 0, 0, 0, 0x60, 0},
         &canvas);
    ASSERT_EQ(canvas.fills.size(), 1u);
    EXPECT_TRUE(canvas.fills[0].transparent);
    ASSERT_EQ(canvas.polylines.size(), 2u);
    EXPECT_EQ(canvas.polylines[0].colour, (Rgb{255, 255, 255}));
    EXPECT_EQ(canvas.polylines[1].colour, (Rgb{255, 0, 0}));
    EXPECT_EQ(canvas.polylines[1].points.back(), canvas.polylines[0].points.front());
}

TEST_F(Primitives, AreaNeverHoldsMoreThanItsPoints) {
    std::vector<std::uint8_t> orders = {0x68, 0x80};
    for (int order = 0; order < 40; ++order) {
        // A starting point of 4 bytes and 125 offset pairs make the 254 bytes. Forty such orders
        // offer the area 40 x 126 = 5040 points.
        orders.insert(orders.end(), {0xE1, 254, 0, 0, 0, 0});
        for (int i = 0; i < 125; ++i) orders.insert(orders.end(), {1, static_cast<std::uint8_t>(i % 2)});
    }
    orders.insert(orders.end(), {0x60, 0});
    draw(0, orders, &canvas);
    ASSERT_EQ(canvas.fills.size(), 1u);
    EXPECT_LE(canvas.fills[0].points.size(), kPointCapacity + 1);
}

TEST_F(Primitives, FilletEndsOnItsLastPoint) {
    // The middle point (50, 50) only shapes the curve, so the checks look at the two ends.
    draw(0, {0xC5, 12, 0, 0, 0, 0, 0, 50, 0, 50, 0, 100, 0, 0}, &canvas);
    ASSERT_FALSE(canvas.polylines.empty());
    EXPECT_EQ(canvas.polylines.front().points.front(), map_point({0, 0}));
    EXPECT_EQ(canvas.polylines.back().points.back(), map_point({100, 0}));
    EXPECT_EQ(canvas.polylines.size(), 8u * 3);  // one cubic of eight pieces
}

}  // namespace
}  // namespace graphics
