// A canvas that keeps what the library draws, and the steps that bring a session to its first draw.
#pragma once

#include <string>
#include <vector>

#include "graphics/canvas.h"
#include "graphics/library.h"

namespace graphics {

// A copy of one polyline call. The points come as a span, which owns nothing, so they are copied
// to outlast the call.
struct Polyline {
    std::vector<DevicePoint> points;
    PenStyle style;
    int width;
    Rgb colour;
};

// One fill call may hold several polygons: counts gives the number of points of each, in the order
// in which they follow one another in points.
struct Fill {
    std::vector<DevicePoint> points;
    std::vector<int> counts;
    FillBrush brush;
    bool transparent;
};

struct TextRun {
    int x;
    int y;
    std::string text;
};

struct Rect {
    int x;
    int y;
    int width;
    int height;
    Rgb colour;
};

struct Glyph {
    int x;
    int y;
    int width;
    int height;
    std::vector<std::uint8_t> pixels;
};

// Stands in for a real drawing surface and appends each drawing call to a list, so a test can
// check number, order and arguments. Nothing is cleared between draws; a test that wants a fresh
// record makes a new canvas.
class RecordingCanvas : public Canvas {
public:
    void set_origin(int x, int y) override { origin = {x, y}; }
    // Kept as current state and copied beside each rectangle and polyline, so polylineOps[i]
    // belongs to polylines[i] and rectOps[i] to rects[i]. The other lists do not record it.
    void set_raster_op(RasterOp op) override { rasterOp = op; }
    void paint_rect(int x, int y, int width, int height, Rgb colour) override {
        rects.push_back({x, y, width, height, colour});
        rectOps.push_back(rasterOp);
    }
    void polyline(std::span<const DevicePoint> points, PenStyle style, int width, Rgb colour) override {
        polylines.push_back({{points.begin(), points.end()}, style, width, colour});
        polylineOps.push_back(rasterOp);
    }
    void fill_polygons(std::span<const DevicePoint> points, std::span<const int> counts,
                       const FillBrush& brush, bool transparent) override {
        fills.push_back({{points.begin(), points.end()}, {counts.begin(), counts.end()}, brush, transparent});
    }
    // The two unnamed numbers are dropped. The colour goes into textColours, at the same index as
    // the run in texts.
    void text(int x, int y, std::string_view text, int, int, Rgb colour) override {
        texts.push_back({x, y, std::string(text)});
        textColours.push_back(colour);
    }
    void glyph(int x, int y, int width, int height, std::span<const std::uint8_t> pixels, const Rgb*,
               const Rgb*) override {
        glyphs.push_back({x, y, width, height, {pixels.begin(), pixels.end()}});
    }
    // Keeps just the place and size of the cell. Its pixels stay empty, so a test can tell that a
    // colour cell was drawn, but not with what colours.
    void pixels(int x, int y, int width, int height, std::span<const Rgb>) override {
        colourCells.push_back({x, y, width, height, {}});
    }

    DevicePoint origin;
    RasterOp rasterOp = RasterOp::Copy;
    std::vector<Rect> rects;
    std::vector<RasterOp> rectOps;
    std::vector<Polyline> polylines;
    std::vector<RasterOp> polylineOps;
    std::vector<Fill> fills;
    std::vector<TextRun> texts;
    std::vector<Rgb> textColours;
    std::vector<Glyph> glyphs;
    std::vector<Glyph> colourCells;
};

// Keeps the rectangles of each call as one entry of draws, so the number of entries is the number
// of calls. The other arguments are dropped.
class RecordingWindows : public WindowSurface {
public:
    void invert_rects(int, int, int, std::span<const InvertRect> rects, Rgb) override {
        draws.emplace_back(rects.begin(), rects.end());
    }
    std::vector<std::vector<InvertRect>> draws;
};

// EBCDIC letters, digits and '=' to their display codes; everything else to a blank.
inline std::array<std::uint8_t, 256> display_translation() {
    std::array<std::uint8_t, 256> table{};
    // Blanks first, so that codes the loops below do not reach show as a blank and not as zero.
    table.fill(' ');
    const char* letters = "ABCDEFGHI";
    for (int i = 0; i < 9; ++i) {
        table[0xC1 + i] = static_cast<std::uint8_t>(letters[i]);
        // Adding 32 turns an ASCII capital into its small letter: 0xC1 becomes 'A' and 0x81
        // becomes 'a'.
        table[0x81 + i] = static_cast<std::uint8_t>(letters[i] + 32);
    }
    for (int i = 0; i < 10; ++i) table[0xF0 + i] = static_cast<std::uint8_t>('0' + i);
    table[0x7E] = '=';
    const char* more = "JKLMNOPQR";
    for (int i = 0; i < 9; ++i) table[0xD1 + i] = static_cast<std::uint8_t>(more[i]);
    const char* rest = "STUVWXYZ";
    // This run has eight letters and begins at 0xE2, not 0xE1, so it cannot share a loop with the
    // nine-letter runs.
    for (int i = 0; i < 8; ++i) {
        table[0xE2 + i] = static_cast<std::uint8_t>(rest[i]);
        table[0xA2 + i] = static_cast<std::uint8_t>(rest[i] + 32);
    }
    for (int i = 0; i < 9; ++i) table[0x91 + i] = static_cast<std::uint8_t>(more[i] + 32);
    return table;
}

// A 24 x 80 session whose cells are 8 x 16: a field of 640 x 400 pixels for the picture, the status row
// taken off.
inline void start_session(int session, RecordingWindows* windows = nullptr, bool stores = true) {
    static const std::array<std::uint8_t, 256> table = display_translation();
    // Only session 0 sets up the library. It must therefore be started first, and starting it
    // again begins anew; other numbers add a session to the library that is there.
    if (session == 0) init_library(table, stores, windows);
    run_command(GR_CMD_SET_DEVICE_SIZE, 0, 720, 384, {});
    run_command(GR_CMD_SET_ORIGIN, session, 4, 30, {});
    // These are the last column and row, not sizes: 640 columns, and 416 rows that hold the 400 of
    // the picture and 16 of the status row.
    run_command(GR_CMD_SET_FIELD_SIZE, session, 639, 415, {});
    const std::uint8_t self = static_cast<std::uint8_t>(session);
    // 1920 is 24 x 80, the cells of the screen. The session passes its own number as a list of one
    // byte.
    run_command(GR_CMD_SELECT_SESSION, session, 0, 1920, std::span(&self, 1));
}

// Runs one draw between handing over the canvas and the closing command, and returns the result of
// the draw itself. The length is passed as the size less one, so orders must hold at least one
// byte: for none, the subtraction would wrap round to the largest value.
inline std::int16_t draw(int session, const std::vector<std::uint8_t>& orders, Canvas* canvas) {
    run_command(GR_CMD_DRAWING_DC, session, 0, 0, {}, canvas);
    const std::int16_t result =
        run_command(GR_CMD_DRAW, session, static_cast<std::uint32_t>(orders.size() - 1), 1,
                    std::span(orders.data(), orders.size()));
    run_command(GR_CMD_DRAWING_DC, session, 1, 0, {});
    return result;
}

}  // namespace graphics
