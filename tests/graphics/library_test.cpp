/*
 * Checks the command entry point and the state behind it: results, the picture window, replies,
 * defaults and drawing. All sessions live in one shared library object, with a row for each, so
 * most tests begin with start_session to select and prepare theirs. Drawing is tried both through
 * run_command without a canvas, where only state can show the effect, and through draw() with one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "graphics/state.h"
#include "tests/graphics/recording_canvas.h"

namespace graphics {
namespace {

TEST(Library, ResultIsTheSelectedSessionAndMinusOneBeforeAnySelect) {
    // Initialises the library without starting a session, because start_session would select one
    // and hide the -1.
    init_library(display_translation(), true, nullptr);
    EXPECT_EQ(run_command(GR_CMD_SET_DEVICE_SIZE, 0, 720, 384, {}), -1);
    start_session(0);
    start_session(3);
    EXPECT_EQ(run_command(GR_CMD_PRE_DRAW, 0, 5, 1, {}), 3);
    // Neither an unknown command nor an odd argument changes the selection: session 3, started
    // last, is still the result.
    EXPECT_EQ(run_command(0x1234, 0, 0, 0, {}), 3);
    EXPECT_EQ(run_command(GR_CMD_SET_FIELD_SIZE, 99, 0, 0, {}), 3);
}

TEST(Library, DeviceSizeSetsTheWindowAroundZero) {
    start_session(0);
    run_command(GR_CMD_SET_DEVICE_SIZE, 0, 720, 516, {});
    const Transformation& t = library().transform;
    // The range is -size / 2 to size / 2 - 1, so 720 gives -360 to 359 and holds exactly 720
    // positions.
    EXPECT_EQ(t.windowXLow, -360);
    EXPECT_EQ(t.windowXHigh, 359);
    EXPECT_EQ(t.windowYLow, -258);
    EXPECT_EQ(t.windowYHigh, 257);
}

TEST(Library, PictureCentreAndTopRow) {
    start_session(0);
    EXPECT_EQ(map_point({0, 0}), (DevicePoint{320, 199}));
    // Picture y grows upward and device y downward, so the highest unit, 191, is pixel row 0.
    EXPECT_EQ(map_point({0, 191}).y, 0);
    EXPECT_EQ(map_point({-360, -192}), (DevicePoint{0, 399}));
}

TEST(Library, GinAndAidReplies) {
    start_session(0);
    const std::uint8_t* aid = get_aid_reply(0x7D);
    EXPECT_EQ(aid[0], 0x00);
    EXPECT_EQ(aid[1], 0x35);
    EXPECT_EQ(aid[2], 0x88);
    EXPECT_EQ(aid[5], 0x0F);
    // These four bytes hold the cursor position in the other reply, and stay zero here.
    for (int i = 27; i <= 30; ++i) EXPECT_EQ(aid[i], 0) << i;
    EXPECT_EQ(aid[38], 0x7D);
    library().rows[2].gin = {300, -2};
    const std::uint8_t* gin = get_gin_reply(2, 1);
    EXPECT_EQ((gin[27] << 8) | gin[28], 300);
    // The position is big-endian two's complement, so -2 is sent as FF FE.
    EXPECT_EQ(gin[29], 0xFF);
    EXPECT_EQ(gin[30], 0xFE);
    EXPECT_EQ(gin[34], 0x04);
    EXPECT_EQ(gin[36], 0x04);
    EXPECT_EQ(gin[37], 0x00);
    EXPECT_EQ(gin[38], 1);
}

TEST(Library, DefaultsRecordSetsAndResetsLineDefaults) {
    start_session(0);
    // The two top bits of C0 pick line type and width, and 0x80 says that values follow: 3 and 2.
    // The same record with 0x00 there puts both back to 7 and 1.
    const std::uint8_t values[] = {1, 0xC0, 0x00, 0x80, 3, 2};
    run_command(GR_CMD_SET_DEFAULTS, 0, sizeof values, 0, values);
    EXPECT_EQ(library().defaults.lineType, 3);
    EXPECT_EQ(library().defaults.lineWidth, 2);
    const std::uint8_t reset[] = {1, 0xC0, 0x00, 0x00};
    run_command(GR_CMD_SET_DEFAULTS, 0, sizeof reset, 0, reset);
    EXPECT_EQ(library().defaults.lineType, 7);
    EXPECT_EQ(library().defaults.lineWidth, 1);
    // A record that says it is longer than it is reads only what is there.
    const std::uint8_t shortRecord[] = {0, 0x80, 0x00, 0x80};
    run_command(GR_CMD_SET_DEFAULTS, 0, sizeof shortRecord, 0, shortRecord);
    EXPECT_EQ(library().defaults.colour, 0);
}

TEST(Library, DrawingWithoutCanvasOnlyChangesState) {
    start_session(0);
    const std::uint8_t orders[] = {0x0A, 2, 0x21, 4, 0, 10, 0, 20, 0x81, 4, 0, 30, 0, 30};
    // The first parameter is the index of the last byte, not the count: 14 bytes are passed as 13.
    // The line still moves the current position to x = 30.
    run_command(GR_CMD_DRAW, 0, sizeof orders - 1, 1, orders);
    EXPECT_EQ(library().rows[0].attributes.colour, 2);
    EXPECT_EQ(library().rows[0].attributes.current.x, 30);
}

TEST(Library, DrawReadsOnlyTheBytesItIsGiven) {
    start_session(0);
    const std::vector<std::uint8_t> orders = {0x0A, 2, 0x0A, 3};
    // The span ends after the first order although the vector goes on, so reading past it would
    // show up as colour 3.
    run_command(GR_CMD_DRAW, 0, 1, 1, std::span(orders.data(), 2));
    EXPECT_EQ(library().rows[0].attributes.colourNumber, 2);
}

TEST(Library, PictureLongerThanSixteenBitsIsDrawnWhole) {
    start_session(0);
    // 40,000 colour orders, then a line: the line starts past byte 65,535.
    std::vector<std::uint8_t> orders;
    // These orders take 80,000 bytes. An offset kept in 16 bits would wrap at 65,536 and never
    // reach the line.
    for (int i = 0; i < 40'000; ++i) orders.insert(orders.end(), {0x0A, 2});
    orders.insert(orders.end(), {0xC1, 8, 0, 0, 0, 0, 0, 20, 0, 0});
    RecordingCanvas canvas;
    draw(0, orders, &canvas);
    EXPECT_EQ(canvas.polylines.size(), 1u);
}

TEST(Library, SessionsKeepTheirOwnState) {
    start_session(0);
    start_session(1);
    start_session(17);
    RecordingCanvas canvas;
    // Session 17 is drawn before session 1, so state kept in common would give 17 the colour 4.
    draw(17, {0x0A, 2, 0x18, 3}, &canvas);
    draw(1, {0x0A, 4}, &canvas);
    library().rows[17].gin = {5, 6};
    EXPECT_EQ(library().rows[17].attributes.colourNumber, 2);
    EXPECT_EQ(library().rows[17].attributes.lineType, 3);
    EXPECT_EQ(library().rows[1].attributes.colourNumber, 4);
    EXPECT_EQ(library().rows[1].gin.x, 0);
}

}  // namespace
}  // namespace graphics
