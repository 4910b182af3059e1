// The library's canvas on a Windows device context, and the GIN cursor drawn on the session windows.
#pragma once

#include <windows.h>

#include <array>

#include "graphics/canvas.h"

namespace graphics {

// Borrows its device context: it neither creates nor releases it, so the context must outlive the
// canvas.
class GdiCanvas : public Canvas {
public:
    explicit GdiCanvas(HDC dc) : dc_(dc) {}
    HDC dc() const { return dc_; }

    void set_origin(int x, int y) override;
    void set_raster_op(RasterOp op) override;
    void paint_rect(int x, int y, int width, int height, Rgb colour) override;
    void polyline(std::span<const DevicePoint> points, PenStyle style, int width, Rgb colour) override;
    void fill_polygons(std::span<const DevicePoint> points, std::span<const int> counts,
                       const FillBrush& brush, bool transparentBackground) override;
    void text(int x, int y, std::string_view text, int cellWidth, int cellHeight, Rgb colour) override;
    void glyph(int x, int y, int width, int height, std::span<const std::uint8_t> pixels,
               const Rgb* foreground, const Rgb* background) override;
    void pixels(int x, int y, int width, int height, std::span<const Rgb> pixels) override;

private:
    HDC dc_;
    // Starts as Copy, which agrees with the R2_COPYPEN mode of a new device context. Change it
    // through set_raster_op, or rectangles and lines would mix differently.
    RasterOp op_ = RasterOp::Copy;
};

class SessionWindows : public WindowSurface {
public:
    // Indexed by session number, 0 to 25. The braces make the handles null at first, and
    // invert_rects draws nothing for a null one.
    std::array<HWND, 26> windows{};
    void invert_rects(int session, int originX, int originY, std::span<const InvertRect> rects,
                      Rgb colour) override;
};

}  // namespace graphics
