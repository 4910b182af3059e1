/*
 * Feeds raw order bytes to draw() for session 0 and checks the texts, polylines and rectangles
 * that reach a recording canvas. The orders set state such as precision and angle before the
 * string that uses it, so their sequence within one call matters. Expected pixels follow from the
 * default window, whose origin falls on pixel (320, 199).
 */
#include <gtest/gtest.h>

#include "graphics/state.h"
#include "tests/graphics/recording_canvas.h"

namespace graphics {
namespace {

class CharacterStrings : public ::testing::Test {
protected:
    void SetUp() override { start_session(0); }
    RecordingCanvas canvas;
};

TEST_F(CharacterStrings, StringPrecisionTranslatesTheBaseSet) {
    // The length 7 covers four position bytes and three EBCDIC characters.
    draw(0, {0xC3, 7, 0, 0, 0, 0, 0xC1, 0xC2, 0xC3}, &canvas);
    ASSERT_EQ(canvas.texts.size(), 1u);
    EXPECT_EQ(canvas.texts[0].text, "ABC");
    EXPECT_EQ(canvas.texts[0].x, 320);
    EXPECT_EQ(canvas.texts[0].y, 199 - 16);
}

TEST_F(CharacterStrings, PrintMarkedStringIsBlackAndLeavesMixTwo) {
    const std::vector<std::uint8_t> output = {0x7E, 0x7E, 0xD6, 0xA4, 0xA3, 0x97, 0xA4, 0xA3, 0x7E, 0x7E};
    // The length byte counts the position too: 4 + 10 = 14.
    std::vector<std::uint8_t> orders = {0xC3, static_cast<std::uint8_t>(4 + output.size()), 0, 0, 0, 0};
    orders.insert(orders.end(), output.begin(), output.end());
    draw(0, orders, &canvas);
    ASSERT_EQ(canvas.textColours.size(), 1u);
    EXPECT_EQ(canvas.textColours[0], (Rgb{0, 0, 0}));
    EXPECT_EQ(library().mix, 2);
}

TEST_F(CharacterStrings, CharacterPrecisionAdvancesByTheBox) {
    draw(0, {0x39, 2, 0xC3, 6, 0, 0, 0, 0, 0xC1, 0xC2}, &canvas);
    ASSERT_EQ(canvas.texts.size(), 2u);
    // The window's 719 steps span 639 pixels, so 8 units are 7.1 pixels.
    EXPECT_EQ(canvas.texts[1].x - canvas.texts[0].x, 7);  // 8 units
}

TEST_F(CharacterStrings, StrokeStringAtAngleUpDrawsUpward) {
    draw(0, {0x39, 3, 0x34, 4, 0, 0, 0, 1, 0xC3, 6, 0, 0, 0, 0, 0xC1, 0xC1}, &canvas);
    ASSERT_FALSE(canvas.polylines.empty());
    int lowest = 10000;
    int highest = -10000;
    for (const Polyline& p : canvas.polylines) {
        for (const DevicePoint& point : p.points) {
            lowest = std::min(lowest, point.y);
            highest = std::max(highest, point.y);
        }
    }
    // Device y grows downward, so the variable lowest holds the topmost point.
    EXPECT_GT(highest - lowest, 10);  // two letters stacked upward
    EXPECT_LE(highest, 199);
    EXPECT_LE(lowest, 199 - 12);
}

TEST_F(CharacterStrings, ImageOfWidthEightScaledToSixteenPaintsEachBitTwice) {
    start_session(0);
    // A window of 320 x 200 units over the 640 x 400 pixels makes one unit two pixels.
    draw(0, {0x02, 12, 2, 0x32, 0, 0x3C, 0, 0, 0x01, 0x3F, 0, 0, 0x00, 0xC7}, &canvas);
    ASSERT_EQ(map_size(8, 1).x, 16);
    // An image 8 wide and 1 high, with one data byte. 0xA0 has bits 0 and 2 set from the left, so
    // two rectangles are painted, two bits or 4 pixels apart.
    draw(0, {0xD1, 10, 0, 100, 0, 100, 0, 0, 0, 8, 0, 1, 0x92, 1, 0xA0, 0x93, 0}, &canvas);
    ASSERT_EQ(canvas.rects.size(), 2u);
    EXPECT_EQ(canvas.rects[0].width, 2);
    EXPECT_EQ(canvas.rects[0].height, 2);
    EXPECT_EQ(canvas.rects[1].x - canvas.rects[0].x, 4);
}

}  // namespace
}  // namespace graphics
