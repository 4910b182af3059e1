// What the graphics library draws on: the device context of a session's picture, or a recording in tests.
// The library decides every pixel position and colour; a canvas only puts them on the surface.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace graphics {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct DevicePoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const DevicePoint&, const DevicePoint&) = default;
};

enum class RasterOp { Copy, Merge, Xor };
enum class PenStyle { Solid, Null, Dash };

// An 8 x 8 one-bit fill, one byte a row from the top, bit 0x80 leftmost: 0 bits in the colour, 1 bits in
// the background. A colour pattern (from a programmed symbol) has its pixels row by row instead.
struct FillBrush {
    bool none = false;
    std::uint8_t rows[8] = {};
    Rgb colour;
    Rgb background;
    int colourWidth = 0;
    int colourHeight = 0;
    std::span<const Rgb> colourPixels;
};

class Canvas {
public:
    virtual ~Canvas() = default;
    // Logical (0, 0) becomes the device point (-x, -y).
    virtual void set_origin(int x, int y) = 0;
    virtual void set_raster_op(RasterOp op) = 0;
    // A rectangle of one colour under the raster op: a pixel, a 2 x 2 dot of a wide line.
    virtual void paint_rect(int x, int y, int width, int height, Rgb colour) = 0;
    // A line through the points, its last pixel included.
    virtual void polyline(std::span<const DevicePoint> points, PenStyle style, int width, Rgb colour) = 0;
    // Polygons one after another, counts giving their sizes, filled by the alternate rule. With a transparent
    // background the brush's 1 bits leave the surface as it was.
    virtual void fill_polygons(std::span<const DevicePoint> points, std::span<const int> counts,
                               const FillBrush& brush, bool transparentBackground) = 0;
    // Text of the screen font in cells of the given size, its top at y, on a transparent background.
    virtual void text(int x, int y, std::string_view text, int cellWidth, int cellHeight, Rgb colour) = 0;
    // A one-bit glyph, one byte a pixel row by row: set pixels in the foreground, the others in the
    // background; a canvas's own text and background colours serve when none is given.
    virtual void glyph(int x, int y, int width, int height, std::span<const std::uint8_t> pixels,
                       const Rgb* foreground, const Rgb* background) = 0;
    // Opaque pixels of their own colours, row by row.
    virtual void pixels(int x, int y, int width, int height, std::span<const Rgb> pixels) = 0;
};

// What the library asks of the windows it was given: the GIN cursor is drawn by exclusive-OR straight on
// the session window.
struct InvertRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const InvertRect&, const InvertRect&) = default;
};

class WindowSurface {
public:
    virtual ~WindowSurface() = default;
    // Exclusive-ORs the colour onto the rectangles of the session's window, whose terminal area starts at
    // (-originX, -originY) in the window.
    virtual void invert_rects(int session, int originX, int originY, std::span<const InvertRect> rects,
                              Rgb colour) = 0;
};

}  // namespace graphics
