/*
 * Sends cursor commands through run_command and checks the pixel position, the library's stored
 * state, the reply bytes and the rectangles inverted in a recording window. Showing and hiding
 * both work by inverting the same pixels, so the tests count the draws and compare them. The
 * position is kept in picture units and in pixels, and several tests check one against the other.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "graphics/state.h"
#include "tests/graphics/recording_canvas.h"

namespace graphics {
namespace {

using ::testing::ElementsAre;

class GinCursor : public ::testing::Test {
protected:
    void SetUp() override { start_session(0, &windows); }
    // The caller is passed as a single data byte, which only the refresh test sets to anything but
    // the default.
    std::int16_t command(std::uint16_t code, std::uint32_t p1 = 0, std::uint32_t p2 = 0,
                         std::uint8_t caller = 0) {
        return run_command(code, 0, p1, p2, std::span(&caller, 1));
    }
    DevicePoint pixel() {
        std::int16_t x = 0;
        std::int16_t y = 0;
        get_gin_cursor_position(x, y);
        return {x, y};
    }
    RecordingWindows windows;
};

TEST_F(GinCursor, ShowTwiceDrawsOnceAndHideDrawsTheSameAgain) {
    command(GR_CMD_SHOW_GIN_CURSOR);
    command(GR_CMD_SHOW_GIN_CURSOR);
    // A second inversion would have erased the cursor, so showing it again must draw nothing.
    ASSERT_EQ(windows.draws.size(), 1u);
    command(GR_CMD_HIDE_GIN_CURSOR);
    command(GR_CMD_HIDE_GIN_CURSOR);
    ASSERT_EQ(windows.draws.size(), 2u);
    EXPECT_EQ(windows.draws[0], windows.draws[1]);
}

TEST_F(GinCursor, SmallCrossNearTheCornerIsCutAtTheEdges) {
    command(GR_CMD_MOVE_GIN_CURSOR, 3, 3);
    command(GR_CMD_SHOW_GIN_CURSOR);
    ASSERT_EQ(windows.draws.size(), 1u);
    // From pixel 3 each arm reaches 15 pixels on, to 18, and is cut at 0 on the other side, which
    // leaves 19.
    EXPECT_THAT(windows.draws[0], ElementsAre(InvertRect{3, 0, 1, 19}, InvertRect{0, 3, 19, 1}));
}

TEST_F(GinCursor, SetOutsideThePictureGoesToTheCentre) {
    command(GR_CMD_SET_GIN_CURSOR, 30000, 30000);
    // The fallback is the pixel middle, 639 / 2 = 319, while unit 0 maps to 319.95 and rounds to
    // 320. The stored units keep the 30000.
    EXPECT_EQ(pixel(), (DevicePoint{319, 199}));
    EXPECT_EQ(library().rows[0].gin.x, 30000);
    command(GR_CMD_SET_GIN_CURSOR, 0, 0);
    EXPECT_EQ(pixel(), (DevicePoint{320, 199}));
}

TEST_F(GinCursor, StepsFollowTheKeypadAndAreClamped) {
    command(GR_CMD_SET_GIN_CURSOR, 0, 0);
    // Directions are laid out as on a keypad: 5 stays, 2 goes down, 7 goes up and left. The
    // distance is held to 1 to 20, so 50 moves 20 and 0 moves 1.
    command(GR_CMD_STEP_GIN_CURSOR, 5, 10);
    EXPECT_EQ(pixel(), (DevicePoint{320, 199}));
    command(GR_CMD_STEP_GIN_CURSOR, 2, 50);
    EXPECT_EQ(pixel(), (DevicePoint{320, 219}));
    command(GR_CMD_STEP_GIN_CURSOR, 7, 0);
    EXPECT_EQ(pixel(), (DevicePoint{319, 218}));
    // The negative distance travels as unsigned and must be read back as signed. The result stops
    // at the left edge.
    command(GR_CMD_MOVE_GIN_CURSOR, static_cast<std::uint32_t>(-1000), 0);
    EXPECT_EQ(pixel().x, 0);
}

TEST_F(GinCursor, MovingChangesThePictureUnitsOfTheReply) {
    command(GR_CMD_SET_GIN_CURSOR, 0, 0);
    const std::uint8_t* before = get_gin_reply(0, 1);
    // Worked out before the second request, so it does not matter if both replies share a buffer.
    const int x0 = static_cast<std::int16_t>(before[27] << 8 | before[28]);
    command(GR_CMD_MOVE_GIN_CURSOR, 10, 0);
    const std::uint8_t* after = get_gin_reply(0, 1);
    const int x1 = static_cast<std::int16_t>(after[27] << 8 | after[28]);
    // Ten pixels are about 11.25 units; the tolerance takes up the rounding to whole units.
    EXPECT_NEAR(x1 - x0, 10 * 719 / 639.0, 1.5);
}

TEST_F(GinCursor, TypesSetShapeAndColourAndRefreshChecksTheSession) {
    command(GR_CMD_SET_GIN_CURSOR_TYPE, 3);
    EXPECT_TRUE(library().rows[0].crosshair);
    EXPECT_EQ(library().rows[0].ginColour, 3);
    command(GR_CMD_SET_GIN_CURSOR_TYPE, 9);
    EXPECT_TRUE(library().rows[0].crosshair);
    command(GR_CMD_SHOW_GIN_CURSOR);
    // The cursor belongs to session 0, so a refresh from caller 4 returns 0 and draws nothing.
    EXPECT_EQ(command(GR_CMD_REFRESH_GIN_CURSOR, 0, 0, 4), 0);
    EXPECT_EQ(windows.draws.size(), 1u);
    command(GR_CMD_REFRESH_GIN_CURSOR, 0, 0, 0);
    EXPECT_EQ(windows.draws.size(), 2u);
    EXPECT_TRUE(library().rows[0].ginShown);
    // No position was set, so both lines of the crosshair run through pixel (0, 0).
    EXPECT_THAT(windows.draws[0], ElementsAre(InvertRect{0, 0, 1, 399}, InvertRect{0, 0, 639, 1}));
}

}  // namespace
}  // namespace graphics
