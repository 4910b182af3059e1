/*
 * Feeds raw drawing-order bytes through draw() and checks what reaches a RecordingCanvas or what
 * state library() then holds. A known order is a code byte followed either by one value byte or by
 * a length byte and that many parameter bytes, with coordinates as big-endian signed 16-bit words.
 * An order cut off by the end of a draw is kept for its session and finished by that session's
 * next draw. The fixture starts session 0 afresh, and the tests that loop over cases start it
 * again so that no attribute or half order passes from one case to the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "graphics/state.h"
#include "tests/graphics/recording_canvas.h"

namespace graphics {
namespace {

using ::testing::ElementsAre;

class OrderInterpreter : public ::testing::Test {
protected:
    void SetUp() override { start_session(0); }
    RecordingCanvas canvas;
};

TEST_F(OrderInterpreter, LongOrderCutAfterItsLengthByteIsDrawnOnceInTheNextDraw) {
    // 0x21 moves the current position to (0, 0). The data ends after the code 0x81 and its length,
    // so there is no end point yet; the next draw brings its four bytes, (10, 10).
    draw(0, {0x21, 4, 0, 0, 0, 0, 0x81, 4}, &canvas);
    EXPECT_TRUE(canvas.polylines.empty());
    draw(0, {0, 10, 0, 10}, &canvas);
    ASSERT_EQ(canvas.polylines.size(), 1u);
    // Device rows grow downwards, so 10 units up from row 199 is row 189. In x, 10 units come to
    // about 9 pixels, because the 720 units of the device share 640 pixels.
    EXPECT_THAT(canvas.polylines[0].points, ElementsAre(DevicePoint{320, 199}, DevicePoint{329, 189}));
}

TEST_F(OrderInterpreter, OrderCutAnywhereEndsTheSameAsWhole) {
    const std::vector<std::uint8_t> orders = {0x0A, 2, 0xC1, 8, 0, 0, 0, 0, 0, 20, 0, 0};
    RecordingCanvas whole;
    draw(0, orders, &whole);
    // The cuts fall after a code, after a length byte, inside a coordinate word and, at 2, exactly
    // between the two orders, where nothing is left to carry over.
    for (std::size_t cut = 1; cut < orders.size(); ++cut) {
        // Starting session 0 sets up the library again, so the red colour of the previous cut
        // cannot make this one pass.
        start_session(0);
        RecordingCanvas parts;
        draw(0, {orders.begin(), orders.begin() + static_cast<long>(cut)}, &parts);
        draw(0, {orders.begin() + static_cast<long>(cut), orders.end()}, &parts);
        ASSERT_EQ(parts.polylines.size(), 1u) << "cut at " << cut;
        EXPECT_EQ(parts.polylines[0].points, whole.polylines[0].points);
        EXPECT_EQ(parts.polylines[0].colour, (Rgb{255, 0, 0})) << "cut at " << cut;
    }
}

TEST_F(OrderInterpreter, CarryOverBelongsToItsSession) {
    start_session(17);
    // The colour code comes without its value. If the carried byte were shared, the first byte of
    // session 17's data would be taken as that value.
    draw(0, {0x0A}, &canvas);
    draw(17, {0x0A, 6, 0xC1, 8, 0, 0, 0, 0, 0, 1, 0, 1}, &canvas);
    draw(0, {2, 0xC1, 8, 0, 0, 0, 0, 0, 1, 0, 1}, &canvas);
    ASSERT_EQ(canvas.polylines.size(), 2u);
    EXPECT_EQ(canvas.polylines[0].colour, (Rgb{255, 255, 0}));  // colour 6 of session 17
    EXPECT_EQ(canvas.polylines[1].colour, (Rgb{255, 0, 0}));    // colour 2 of session 0
}

TEST_F(OrderInterpreter, CodesOutsideTheTableAreSkippedOneByteAtATime) {
    // Were 0x05 read as an order with a length, the 0x06 after it would swallow the next six
    // bytes, 0xC1 among them, and the line would be lost.
    draw(0, {0x05, 0x06, 0x0E, 0xFF, 0x00, 0xC1, 8, 0, 0, 0, 0, 0, 5, 0, 0}, &canvas);
    EXPECT_EQ(canvas.polylines.size(), 1u);
}

TEST_F(OrderInterpreter, LineWidthAndLineTypeValues) {
    struct Case {
        std::uint8_t code;
        std::uint8_t value;
        int lineType;
        int lineWidth;
    };
    // For 0x19 the value acts like a signed byte: 127 gives width 2, but 200, which is -56 when
    // signed, gives 1 as 0 does. For 0x18 the values 0 and 9 both end as type 7, while 3 is taken
    // as it is.
    const Case cases[] = {
        {0x19, 0, 0, 1},   {0x19, 1, 0, 1}, {0x19, 200, 0, 1}, {0x19, 2, 0, 2},
        {0x19, 127, 0, 2}, {0x18, 9, 7, 1}, {0x18, 0, 7, 1},   {0x18, 3, 3, 1},
    };
    for (const Case& c : cases) {
        start_session(0);
        draw(0, {c.code, c.value}, &canvas);
        const DrawingAttributes& a = library().rows[0].attributes;
        EXPECT_EQ(a.lineType, c.lineType) << int(c.code) << " " << int(c.value);
        EXPECT_EQ(a.lineWidth, c.lineWidth) << int(c.code) << " " << int(c.value);
    }
}

TEST_F(OrderInterpreter, ShortParametersNeverReadPastTheOrder) {
    // Six parameter bytes make one point and two bytes that are ignored.
    draw(0, {0x81, 6, 0, 10, 0, 0, 0x7F, 0x7F}, &canvas);
    ASSERT_EQ(canvas.polylines.size(), 1u);
    EXPECT_THAT(canvas.polylines[0].points, ElementsAre(DevicePoint{320, 199}, DevicePoint{329, 199}));
    // A length byte larger than what follows waits for the rest instead of reading beyond the data.
    RecordingCanvas waiting;
    draw(0, {0xC1, 255, 1, 2}, &waiting);
    EXPECT_TRUE(waiting.polylines.empty());
    // The code, the length byte and the two parameters that have come so far.
    EXPECT_EQ(library().rows[0].collected, 4);
}

TEST_F(OrderInterpreter, FractionalCoordinatesKeepTheRestOfTheDraw) {
    // The three-byte 0x02 order switches on fractional coordinates. The two lines behind it in the
    // same draw must still come out.
    draw(0, {0x02, 3, 2, 0x0E, 0x80, 0xC1, 8, 0, 0, 0, 0, 0, 10, 0, 0, 0xC1, 8, 0, 0, 0, 0, 0, 0, 0, 10},
         &canvas);
    EXPECT_TRUE(library().transform.fractional);
    EXPECT_EQ(canvas.polylines.size(), 2u);
}

TEST_F(OrderInterpreter, BeginSegmentLeavesColourZeroWhichDrawsGreen) {
    // Both lines are drawn under colour 0, yet an explicit 0x0A, 0 gives white and the 0 left by
    // the segment start 0x70 gives green. The colour number alone therefore does not decide what
    // is painted.
    draw(0, {0x0A, 0, 0xC1, 8, 0, 0, 0, 0, 0, 1, 0, 0, 0x70, 0, 0xC1, 8, 0, 0, 0, 0, 0, 1, 0, 0}, &canvas);
    ASSERT_EQ(canvas.polylines.size(), 2u);
    EXPECT_EQ(canvas.polylines[0].colour, (Rgb{255, 255, 255}));
    EXPECT_EQ(canvas.polylines[1].colour, (Rgb{0, 255, 0}));
}

TEST_F(OrderInterpreter, ExtendedNeutralColours) {
    draw(0, {0x26, 2, 0xFF, 7, 0xC1, 8, 0, 0, 0, 0, 0, 1, 0, 0,
             0x26, 2, 0xFF, 8, 0xC1, 8, 0, 0, 0, 0, 0, 1, 0, 0},
         &canvas);
    ASSERT_EQ(canvas.polylines.size(), 2u);
    EXPECT_EQ(canvas.polylines[0].colour, (Rgb{255, 255, 255}));
    EXPECT_EQ(canvas.polylines[1].colour, (Rgb{0, 0, 0}));
}

TEST_F(OrderInterpreter, ViewingWindowDefaultsTakeTheWordsOfTheirForm) {
    // Flags 0xFD: the long form carries a word for each of seven bits, the short form only for the four
    // window bits.
    struct Case {
        std::uint8_t code;
        std::vector<std::uint8_t> words;
    };
    // In the long form the window starts at the third word: 0xFF9C is -100 and 0xFFCE is -50. The
    // words 1, 2 and 3 around it would turn up in the window if reading began at the wrong place.
    const Case cases[] = {
        {0x27, {0, 1, 0, 2, 0xFF, 0x9C, 0, 99, 0xFF, 0xCE, 0, 49, 0, 3}},
        {0x32, {0xFF, 0x9C, 0, 99, 0xFF, 0xCE, 0, 49}},
    };
    for (const Case& c : cases) {
        start_session(0);
        // The length counts the 2, the code, the 0 and the flags besides the words: 4 + 14 = 18
        // for the long form, 4 + 8 = 12 for the short one.
        std::vector<std::uint8_t> orders = {0x02, static_cast<std::uint8_t>(4 + c.words.size()), 2, c.code, 0,
                                            0xFD};
        orders.insert(orders.end(), c.words.begin(), c.words.end());
        draw(0, orders, &canvas);
        const Transformation& t = library().transform;
        EXPECT_EQ(t.windowXLow, -100) << int(c.code);
        EXPECT_EQ(t.windowXHigh, 99) << int(c.code);
        EXPECT_EQ(t.windowYLow, -50) << int(c.code);
        EXPECT_EQ(t.windowYHigh, 49) << int(c.code);
    }
}

}  // namespace
}  // namespace graphics
