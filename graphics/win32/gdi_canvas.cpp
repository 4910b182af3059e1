/*
 * Draws lines, filled areas, text and pixel blocks on a Windows device context, and inverts
 * rectangles directly on session windows. Pens, brushes and fonts are made for a single call and
 * held by two small guard classes, which put the old selection back and then delete the object.
 * The raster operation is kept twice, as the context's ROP2 mode for pens and polygons and as a
 * member for rectangle painting, and both are set together. Text and background colours changed
 * while drawing are restored, because glyph falls back on them.
 */
#include "graphics/win32/gdi_canvas.h"

#include <vector>

namespace graphics {
namespace {

// A GDI object that is deleted when it goes, and a selection that is undone first.
class GdiObject {
public:
    // Takes over the handle, which may be null when creation failed. Declare it before the
    // Selection that uses it: locals are destroyed in reverse, and GDI does not delete an object
    // that is still selected.
    explicit GdiObject(HGDIOBJ object) : object_(object) {}
    ~GdiObject() {
        if (object_) DeleteObject(object_);
    }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    HGDIOBJ get() const { return object_; }

private:
    HGDIOBJ object_;
};

class Selection {
public:
    // A null object is not selected, so there is then nothing to undo and the context keeps what
    // it had.
    Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(object ? SelectObject(dc, object) : nullptr) {}
    ~Selection() {
        if (previous_) SelectObject(dc_, previous_);
    }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

COLORREF colorref(Rgb colour) {
    return RGB(colour.red, colour.green, colour.blue);
}

Rgb rgb_of(COLORREF colour) {
    return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

constexpr DWORD kPatternMerge = 0x00FA0089;  // destination OR pattern

// PatBlt ignores the ROP2 mode and takes a code of its own, so this choice must match rop2_of for
// lines and rectangles to mix alike.
DWORD patblt_op(RasterOp op) {
    switch (op) {
        case RasterOp::Merge: return kPatternMerge;
        case RasterOp::Xor: return PATINVERT;
        default: return PATCOPY;
    }
}

int rop2_of(RasterOp op) {
    switch (op) {
        case RasterOp::Merge: return R2_MERGEPEN;
        case RasterOp::Xor: return R2_XORPEN;
        default: return R2_COPYPEN;
    }
}

std::vector<POINT> to_points(std::span<const DevicePoint> points) {
    std::vector<POINT> result;
    result.reserve(points.size());
    for (const DevicePoint& p : points) result.push_back({p.x, p.y});
    return result;
}

void put_pixels(HDC dc, int x, int y, int width, int height, const std::vector<std::uint32_t>& bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height means that the rows run from the top down, as the callers build them. At
    // 32 bits a pixel the rows need no padding.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                      static_cast<UINT>(height), bits.data(), &info, DIB_RGB_COLORS);
}

// A DIB pixel has red in the high byte and blue in the low one, the reverse of COLORREF: pure red
// is 0xFF0000 here and 0x0000FF from colorref.
std::uint32_t dib_pixel(Rgb colour) {
    return (static_cast<std::uint32_t>(colour.red) << 16) | (static_cast<std::uint32_t>(colour.green) << 8) |
           colour.blue;
}

// Colour pixels win over the 8 x 8 rows. The caller owns the brush, and gets null when the bitmap
// could not be made.
HBRUSH make_pattern_brush(const FillBrush& brush) {
    if (!brush.colourPixels.empty()) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = brush.colourWidth;
        info.bmiHeader.biHeight = -brush.colourHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        std::vector<std::uint32_t> bits;
        for (const Rgb& pixel : brush.colourPixels) bits.push_back(dib_pixel(pixel));
        HDC screen = GetDC(nullptr);
        GdiObject bitmap(
            CreateDIBitmap(screen, &info.bmiHeader, CBM_INIT, bits.data(), &info, DIB_RGB_COLORS));
        ReleaseDC(nullptr, screen);
        // The brush keeps its own copy of the pattern, so the bitmap can be deleted on return.
        return bitmap.get() ? CreatePatternBrush(static_cast<HBITMAP>(bitmap.get())) : nullptr;
    }
    // Rows of a one-bit bitmap are whole 16-bit words.
    WORD rows[8];
    // The row byte is doubled, 0xA5 to 0xA5A5, so the order of the two bytes in memory does not
    // matter.
    for (int i = 0; i < 8; ++i) rows[i] = static_cast<WORD>(brush.rows[i] << 8 | brush.rows[i]);
    GdiObject bitmap(CreateBitmap(8, 8, 1, 1, rows));
    return bitmap.get() ? CreatePatternBrush(static_cast<HBITMAP>(bitmap.get())) : nullptr;
}

}  // namespace

void GdiCanvas::set_origin(int x, int y) {
    // The logical point (x, y) becomes the origin, so with the default mapping a point at (x + 10,
    // y) is drawn ten pixels in.
    SetWindowOrgEx(dc_, x, y, nullptr);
}

void GdiCanvas::set_raster_op(RasterOp op) {
    // Remembered for paint_rect, and for fill_polygons to put the mode back.
    op_ = op;
    SetROP2(dc_, rop2_of(op));
}

void GdiCanvas::paint_rect(int x, int y, int width, int height, Rgb colour) {
    GdiObject brush(CreateSolidBrush(colorref(colour)));
    const Selection selected(dc_, brush.get());
    PatBlt(dc_, x, y, width, height, patblt_op(op_));
}

void GdiCanvas::polyline(std::span<const DevicePoint> points, PenStyle style, int width, Rgb colour) {
    // An empty list must stop here, as the end point is read from points.back() below.
    if (style == PenStyle::Null || points.empty()) return;
    GdiObject pen(CreatePen(style == PenStyle::Dash ? PS_DASH : PS_SOLID, width, colorref(colour)));
    const Selection selected(dc_, pen.get());
    const std::vector<POINT> device = to_points(points);
    Polyline(dc_, device.data(), static_cast<int>(device.size()));
    // The line stops short of its last pixel.
    const int size = width > 1 ? 2 : 1;
    paint_rect(points.back().x, points.back().y, size, size, colour);
}

void GdiCanvas::fill_polygons(std::span<const DevicePoint> points, std::span<const int> counts,
                              const FillBrush& brush, bool transparentBackground) {
    if (brush.none || points.empty() || counts.empty()) return;
    GdiObject fill(make_pattern_brush(brush));
    if (!fill.get()) return;
    // Without a pen the polygons get no outline, and the fill alone is seen.
    const Selection pen(dc_, GetStockObject(NULL_PEN));
    const Selection selected(dc_, fill.get());
    // Areas are filled where they are enclosed an odd number of times, so a polygon inside another
    // in the same PolyPolygon call becomes a hole.
    SetPolyFillMode(dc_, ALTERNATE);
    const std::vector<POINT> device = to_points(points);
    // Saved because glyph uses the context's colours when it is given none.
    const COLORREF text = GetTextColor(dc_);
    const COLORREF background = GetBkColor(dc_);
    if (counts.size() == 1 && transparentBackground) {
        // The pattern's background pixels keep what is under them: cut the pattern out in black, then
        // merge its colour in.
        SetTextColor(dc_, RGB(0, 0, 0));
        SetBkColor(dc_, RGB(255, 255, 255));
        // A one-bit pattern draws its 0 bits in the text colour and its 1 bits in the background
        // colour. Black and white under AND thus clear the 0 bits and keep the rest. The OR pass
        // then adds the brush colour to the cleared pixels, and black changes nothing elsewhere. A
        // colour pattern ignores both colours and comes out opaque, since (D AND P) OR P is P.
        SetROP2(dc_, R2_MASKPEN);
        Polygon(dc_, device.data(), counts[0]);
        SetTextColor(dc_, colorref(brush.colour));
        SetBkColor(dc_, RGB(0, 0, 0));
        SetROP2(dc_, R2_MERGEPEN);
        Polygon(dc_, device.data(), counts[0]);
        SetROP2(dc_, rop2_of(op_));
    } else {
        SetTextColor(dc_, colorref(brush.colour));
        SetBkColor(dc_, colorref(brush.background));
        std::vector<INT> sizes(counts.begin(), counts.end());
        PolyPolygon(dc_, device.data(), sizes.data(), static_cast<int>(sizes.size()));
    }
    SetTextColor(dc_, text);
    SetBkColor(dc_, background);
}

void GdiCanvas::text(int x, int y, std::string_view text, int cellWidth, int cellHeight, Rgb colour) {
    GdiObject font(CreateFontA(cellHeight, cellWidth, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, ANSI_CHARSET,
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                               "Vellum Terminal"));
    const Selection selected(dc_, font.get());
    const int mode = SetBkMode(dc_, TRANSPARENT);
    const COLORREF previous = SetTextColor(dc_, colorref(colour));
    // The length is passed because a string_view need not end in a zero byte.
    TextOutA(dc_, x, y, text.data(), static_cast<int>(text.size()));
    SetTextColor(dc_, previous);
    SetBkMode(dc_, mode);
}

// Expects width * height pixels, row by row from the top; any nonzero value counts as set. A null
// colour means the context's current text or background colour.
void GdiCanvas::glyph(int x, int y, int width, int height, std::span<const std::uint8_t> pixels,
                      const Rgb* foreground, const Rgb* background) {
    const Rgb on = foreground ? *foreground : rgb_of(GetTextColor(dc_));
    const Rgb off = background ? *background : rgb_of(GetBkColor(dc_));
    std::vector<std::uint32_t> bits;
    bits.reserve(pixels.size());
    for (std::uint8_t pixel : pixels) bits.push_back(dib_pixel(pixel ? on : off));
    put_pixels(dc_, x, y, width, height, bits);
}

void GdiCanvas::pixels(int x, int y, int width, int height, std::span<const Rgb> pixels) {
    std::vector<std::uint32_t> bits;
    bits.reserve(pixels.size());
    for (const Rgb& pixel : pixels) bits.push_back(dib_pixel(pixel));
    put_pixels(dc_, x, y, width, height, bits);
}

// Inverting the same rectangles again with the same colour and origin restores the window, so one
// call both shows and hides. The session must be from 0 to 25, and one without a window is
// skipped.
void SessionWindows::invert_rects(int session, int originX, int originY, std::span<const InvertRect> rects,
                                  Rgb colour) {
    HWND window = windows[static_cast<std::size_t>(session)];
    if (!window) return;
    HDC dc = GetDC(window);
    if (!dc) return;
    SetWindowOrgEx(dc, originX, originY, nullptr);
    {
        // The inner block ends before ReleaseDC, so the brush is deselected while the context is
        // still held.
        GdiObject brush(CreateSolidBrush(colorref(colour)));
        const Selection selected(dc, brush.get());
        for (const InvertRect& rect : rects) PatBlt(dc, rect.x, rect.y, rect.width, rect.height, PATINVERT);
    }
    ReleaseDC(window, dc);
}

}  // namespace graphics
