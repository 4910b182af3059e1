// Colours, mixes, line types, fill patterns, the defaults behind every order value 0, and the mapping of
// picture coordinates into pixels of the session's graphics field.
#include <algorithm>
#include <cmath>

#include "graphics/state.h"

namespace graphics {
namespace {

// Indexed by palette index, not by colour number; kColourToPalette leads from one to the other.
constexpr Rgb kPalette[16] = {
    {0, 0, 0},     {255, 255, 255}, {255, 0, 0},   {0, 255, 0},     {0, 0, 255},   {0, 255, 255},
    {255, 0, 255}, {255, 255, 0},   {0, 0, 0},     {0, 0, 128},     {255, 128, 0}, {128, 0, 128},
    {0, 128, 0},   {0, 128, 128},   {128, 128, 0}, {128, 128, 128},
};

// Indexed by colour number. Number 0 normally stands for the default and is replaced in set_color
// before the lookup; if the default is 0 too, it gives entry 3.
constexpr int kColourToPalette[19] = {3, 4, 2, 6, 3, 5, 7, 1, 0, 9, 10, 11, 12, 13, 14, 15, 14, 1, 0};

// Rows in the form that FillBrush expects, for pattern indices 0 to 14. Index 15 is kNoFill and
// has no rows here.
constexpr std::uint8_t kPatterns[15][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA},
    {0x25, 0x4A, 0x94, 0x29, 0x25, 0x4A, 0x94, 0x29}, {0x5A, 0xA5, 0x5A, 0xA5, 0x5A, 0xA5, 0x5A, 0xA5},
    {0xB7, 0x3F, 0x7B, 0xF3, 0xB7, 0x3F, 0x7B, 0xF3}, {0x77, 0xBB, 0x77, 0xBB, 0x77, 0xBB, 0x77, 0xBB},
    {0x7F, 0xF7, 0x7F, 0xF7, 0x7F, 0xF7, 0x7F, 0xF7}, {0x7F, 0x7F, 0xF7, 0xF7, 0x7F, 0x7F, 0xF7, 0xF7},
    {0x7F, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF}, {0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77},
    {0x00, 0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0xFF}, {0xFE, 0xFD, 0xFB, 0xF7, 0xEF, 0xDF, 0xBF, 0x7F},
    {0xEE, 0xDD, 0xBB, 0x77, 0xEE, 0xDD, 0xBB, 0x77}, {0x7F, 0xBF, 0xDF, 0xEF, 0xF7, 0xFB, 0xFD, 0xFE},
    {0x77, 0xBB, 0xDD, 0xEE, 0x77, 0xBB, 0xDD, 0xEE},
};
constexpr int kNoFill = 15;
// Numbers behind the ordinary colours, which extended_colour hands out; the last two entries of
// kColourToPalette turn them into white and black.
constexpr int kNeutralWhite = 17;
constexpr int kNeutralBlack = 18;

RasterOp raster_op(int mix) {
    switch (mix) {
        case 1:
        case 3: return RasterOp::Merge;
        case 4: return RasterOp::Xor;
        // Higher mixes name no operation of their own; they draw as the plain copy.
        default: return RasterOp::Copy;
    }
}

// Notes a change together with the number of points collected so far, which tells from where on
// the boundary it applies. Without an open area that has a boundary, or once the list is at its
// capacity, nothing is noted.
void note_area_change(DrawingAttributes& attributes, AttributeChange kind, int value) {
    AreaState& area = attributes.area;
    if (!area.open || !area.boundary || area.changes.size() >= kAreaChangeCapacity) return;
    area.changes.push_back({static_cast<int>(drawing_row().pointCount), kind, value});
}

bool area_with_boundary(const DrawingAttributes& attributes) {
    return attributes.area.open && attributes.area.boundary;
}

// Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2.
int round_half_up(double value) {
    return static_cast<int>(std::floor(value + 0.5));
}

}  // namespace

// Only the low four bits of the index count, so the lookup stays inside the table.
Rgb palette_colour(int index) {
    return kPalette[index & 15];
}

// A number outside the table gives entry 1, white.
int colour_number_to_palette(int number) {
    return number >= 0 && number < 19 ? kColourToPalette[number] : 1;
}

int extended_colour(int type, int value) {
    if (type == 0xFF && value == 7) return kNeutralWhite;
    if (type == 0xFF && value == 8) return kNeutralBlack;
    return value;
}

// Derives scale, offset and ranges from window, viewport and field, and has to run again after a
// change to one of these. The viewport is in percent of the field: with 0 to 100, a left edge at
// 0, a right edge at 640 and a window from 0 to 1280, scaleX is 0.5 and offsetX is 0. An empty
// window range gives scale 0 instead of a division by zero.
void recompute_transformation() {
    Transformation& t = library().transform;
    const double xHigh = t.viewport[1] * t.fieldRight * 0.01;
    // A low edge of 0 percent means the field's own edge, which need not be 0.
    const double xLow = t.viewport[0] != 0 ? t.viewport[0] * t.fieldRight * 0.01 : t.fieldLeft;
    const double yHigh = t.viewport[3] * t.fieldBottom * 0.01;
    const double yLow = t.viewport[2] != 0 ? t.viewport[2] * t.fieldBottom * 0.01 : t.fieldTop;
    t.windowRangeX = t.windowXHigh - t.windowXLow;
    t.windowRangeY = t.windowYHigh - t.windowYLow;
    t.scaleX = t.windowRangeX != 0 ? (xHigh - xLow) / t.windowRangeX : 0;
    t.scaleY = t.windowRangeY != 0 ? (yHigh - yLow) / t.windowRangeY : 0;
    // Chosen so that the low end of the window lands on the low edge of the viewport.
    t.offsetX = xLow - t.windowXLow * t.scaleX;
    t.offsetY = yLow - t.windowYLow * t.scaleY;
    // Whole-pixel ranges for the integer way through map_point, cut from each edge separately.
    t.deviceRangeX = static_cast<int>(xHigh) - static_cast<int>(xLow);
    t.deviceRangeY = static_cast<int>(yHigh) - static_cast<int>(yLow);
}

namespace {

// Device coordinates are 16-bit; whatever a picture asks for beyond that stays at the edge.
constexpr long long kDeviceLimit = 32767;

int device_coordinate(long long value) {
    return static_cast<int>(std::clamp(value, -kDeviceLimit, kDeviceLimit));
}

// The first clamp keeps the conversion to an integer defined, as a double beyond the integer's
// range has no defined result.
int device_coordinate(double value) {
    return device_coordinate(static_cast<long long>(std::clamp(value, -1e9, 1e9)));
}

// With a positive divisor an exact half goes toward minus infinity: 5 / 2 gives 2 and -5 / 2 gives
// -3. A zero divisor gives 0, so map_point puts the points of an empty window on the offset.
long long rounded_divide(long long a, long long b) {
    if (b == 0) return 0;
    const long long q = a / b;
    const long long r = a % b;
    const long long half = (b < 0 ? -b : b) >> 1;
    const long long direction = b < 0 ? -1 : 1;
    if (r >= 0) return r > half ? q + direction : q;
    return -r >= half ? q - direction : q;
}

}  // namespace

// Maps with the scale factors when the transformation is fractional, otherwise in whole numbers. A
// window range of 1280 on 640 pixels with offset 0 takes x = 100 to 64000 / 1280 = 50. The result
// is held within 16 bits.
DevicePoint map_point(PicturePoint point) {
    const Transformation& t = library().transform;
    long long x = 0;
    long long y = 0;
    if (t.fractional) {
        x = device_coordinate(point.x * t.scaleX + t.offsetX + 0.5);
        y = device_coordinate(point.y * t.scaleY + t.offsetY + 0.5);
    } else {
        const long long offsetX = round_half_up(t.offsetX);
        const long long offsetY = round_half_up(t.offsetY);
        // With equal ranges the picture is only shifted, so each unit stays exactly one pixel.
        // Otherwise the product is formed in 64 bits, where it cannot overflow.
        x = t.deviceRangeX == t.windowRangeX
                ? point.x + offsetX
                : offsetX + rounded_divide(static_cast<long long>(point.x) * t.deviceRangeX, t.windowRangeX);
        y = t.deviceRangeY == t.windowRangeY
                ? point.y + offsetY
                : offsetY + rounded_divide(static_cast<long long>(point.y) * t.deviceRangeY, t.windowRangeY);
        // A point that falls one pixel outside the low edge is pulled back onto it. For y this has
        // to come before the flip below, after which -1 would be one pixel beyond the bottom.
        if (x == -1) x = 0;
        if (static_cast<std::uint16_t>(y) == 0xFFFF) y = 0;
    }
    // Picture y grows upward and device y downward.
    return {device_coordinate(x), device_coordinate(t.fieldBottom - y)};
}

// A size takes the scale alone, without the offset and the flip that map_point applies.
DevicePoint map_size(int width, int height) {
    const Transformation& t = library().transform;
    return {device_coordinate(width * t.scaleX + 0.5), device_coordinate(height * t.scaleY + 0.5)};
}

void set_window_to_device_space() {
    Library& lib = library();
    Transformation& t = lib.transform;
    // Halves round toward minus infinity, so an odd size keeps its extra unit on the negative side.
    t.windowXLow = -(lib.deviceWidth + 1) / 2;
    // A width of 640 gives a window from -320 to 319 and one of 641 from -321 to 319, so picture
    // point 0 lies near the middle.
    t.windowXHigh = lib.deviceWidth / 2 - 1;
    t.windowYLow = -(lib.deviceHeight + 1) / 2;
    t.windowYHigh = lib.deviceHeight / 2 - 1;
    t.viewport = {0, 100, 0, 100};
    recompute_transformation();
}

// Keeps both the number as ordered and its palette index, as draw_character_string tests the
// number. Unlike line type and width, a colour takes effect at once even inside an area and is
// noted as well.
void set_color(int number) {
    DrawingAttributes& attributes = drawing_row().attributes;
    if (number == 0) number = library().defaults.colour;
    attributes.colourNumber = number;
    attributes.colour = colour_number_to_palette(number);
    attributes.penColour = attributes.colour;
    note_area_change(attributes, AttributeChange::Colour, attributes.colour);
}

// The mix is kept in the library as well as passed on, so that apply_drawing_state can give it to
// another canvas. A mix of 0 selects the default.
void set_mix(int mix) {
    Library& lib = library();
    lib.mix = mix == 0 ? lib.defaults.mix : mix;
    if (lib.canvas) lib.canvas->set_raster_op(raster_op(lib.mix));
}

void set_background_mix(int mix) {
    Library& lib = library();
    lib.backgroundMix = mix == 0 ? lib.defaults.backgroundMix : mix;
}

bool is_dash_line_type(int lineType) {
    return lineType >= 1 && lineType <= 6;
}

// Types other than 0, 7 and 8 are dashed, also those above 8.
PenStyle pen_style(int lineType) {
    if (lineType == 0 || lineType == 7) return PenStyle::Solid;
    if (lineType == 8) return PenStyle::Null;
    return PenStyle::Dash;
}

// Inside an area with a boundary the type is only noted with its place among the points; the
// current attribute keeps its old value.
void set_line_type(int type) {
    DrawingAttributes& attributes = drawing_row().attributes;
    if (type == 0) type = library().defaults.lineType;
    if (area_with_boundary(attributes)) {
        note_area_change(attributes, AttributeChange::LineType, type);
        return;
    }
    attributes.lineType = type;
}

void set_line_width(int width) {
    DrawingAttributes& attributes = drawing_row().attributes;
    if (area_with_boundary(attributes)) {
        note_area_change(attributes, AttributeChange::LineWidth, width);
        return;
    }
    attributes.lineWidth = width;
}

// Resolves a symbol number to a built-in pattern or to a programmed symbol, which fill_brush then
// reads. A symbol of 0 first becomes the default.
void set_pattern_symbol(int symbol) {
    DrawingAttributes& attributes = drawing_row().attributes;
    if (symbol == 0) symbol = library().defaults.patternSymbol;
    attributes.patternSymbol = symbol;
    attributes.symbolPattern = false;
    if (symbol > 64) {
        // Above 64 the number means a programmed symbol as soon as a triple-plane store is known.
        // Pattern 0 is set as well, for fill_brush to fall back on if the symbol cannot be had.
        if (library().lastTriplePlaneStore != 0) {
            attributes.symbolPattern = true;
            attributes.pattern = 0;
            return;
        }
        // Without such a store 65 and up repeat the built-in patterns: 65 gives 0, 80 gives 15,
        // which is no fill, 81 gives 0 through 16, and 82 gives 17 & 15 = 1.
        symbol -= 65;
        if (symbol > 16) symbol &= 0x0F;
    } else if (symbol > 16) {
        symbol = 0;
    }
    attributes.pattern = symbol == 16 ? 0 : symbol;
}

void set_marker_symbol(int marker) {
    if (marker == 0) marker = library().defaults.marker;
    // A marker outside 1 to 10, even one from the defaults, leaves the current marker in place.
    if (marker >= 1 && marker <= 10) drawing_row().attributes.marker = marker;
}

void set_marker_cell(int width, int height) {
    const DevicePoint size = map_size(width, height);
    DrawingAttributes& attributes = drawing_row().attributes;
    // A cell that scales down to nothing still gets one pixel.
    attributes.markerWidth = size.x == 0 ? 1 : size.x;
    attributes.markerHeight = size.y == 0 ? 1 : size.y;
}

// Goes back to the defaults that set_defaults may have changed. The background, the marker cell
// and an open area are left as they are, in contrast to reset_drawing_attributes.
void reset_segment_attributes(DrawingAttributes& attributes) {
    const Defaults& defaults = library().defaults;
    attributes.colourNumber = defaults.colour;
    attributes.colour = colour_number_to_palette(defaults.colour);
    attributes.penColour = attributes.colour;
    attributes.lineType = defaults.lineType;
    attributes.lineWidth = defaults.lineWidth;
    attributes.marker = defaults.marker;
    attributes.patternSymbol = defaults.patternSymbol;
    attributes.pattern = 0;
    attributes.symbolPattern = false;
    attributes.characterSet = defaults.characterSet;
    attributes.precision = defaults.precision;
    attributes.direction = defaults.direction;
    attributes.box = defaults.box;
    attributes.angle = defaults.angle;
    attributes.shear = defaults.shear;
    attributes.arc = defaults.arc;
}

// Starts from a fresh set of attributes, then puts in fixed values; only the arc comes from the
// library's defaults. The assignment of the whole structure must stay first, or it would wipe out
// the others.
void reset_drawing_attributes(GraphicsSessionRow& row) {
    DrawingAttributes& attributes = row.attributes;
    attributes = DrawingAttributes{};
    attributes.colourNumber = 7;
    attributes.colour = colour_number_to_palette(7);
    attributes.penColour = attributes.colour;
    // This is a palette index, not a colour number; entry 8 is black.
    attributes.background = 8;
    attributes.lineType = 0;
    attributes.lineWidth = 1;
    attributes.box = CharacterBox{8, 10};
    attributes.arc = library().defaults.arc;
    // Collected points and polygon sizes belong to the old drawing and go together.
    row.pointCount = 0;
    row.polygonCounts.clear();
}

// Brings a canvas to the drawing session's origin and the current mix, since set_mix tells only
// the canvas that is set at the time.
void apply_drawing_state(Canvas& canvas) {
    Library& lib = library();
    canvas.set_origin(lib.rows[lib.drawingSession].originX, lib.rows[lib.drawingSession].originY);
    canvas.set_raster_op(raster_op(lib.mix));
}

// For a programmed symbol the brush refers to `symbolPixels` without owning them, so the caller's
// vector must stay alive and unchanged while the brush is in use. If the symbol cannot be had, the
// built-in pattern serves instead.
FillBrush fill_brush(std::vector<Rgb>& symbolPixels) {
    const DrawingAttributes& attributes = drawing_row().attributes;
    FillBrush brush;
    brush.colour = palette_colour(attributes.colour);
    brush.background = palette_colour(0);
    if (attributes.symbolPattern) {
        if (symbol_pattern(attributes.patternSymbol, symbolPixels, brush.colourWidth, brush.colourHeight)) {
            brush.colourPixels = symbolPixels;
            return brush;
        }
    }
    if (attributes.pattern == kNoFill) {
        brush.none = true;
        return brush;
    }
    for (int row = 0; row < 8; ++row) brush.rows[row] = kPatterns[attributes.pattern % kNoFill][row];
    return brush;
}

// The record holds a group, a 16-bit mask with its high byte first, a flag byte and then the
// values. Flag 0x80 says that values follow; without it the masked defaults return to their
// initial state. The bytes 01 C0 00 80 02 03 set line type 2 and line width 3. A record under four
// bytes or an unknown group changes nothing.
void set_defaults(std::span<const std::uint8_t> record) {
    if (record.size() < 4) return;
    Defaults& defaults = library().defaults;
    const Defaults start;
    const int group = record[0];
    const int mask = (record[1] << 8) | record[2];
    const bool values = (record[3] & 0x80) != 0;
    std::size_t at = 4;
    // Values missing at the end of the record read as 0.
    auto next = [&]() -> int { return at < record.size() ? record[at++] : 0; };
    // Values follow in the order of the mask bits from the highest down, so the loop has to run
    // the same way.
    for (int bit = 15; bit >= 0; --bit) {
        if ((mask & (1 << bit)) == 0) continue;
        const int flag = 1 << bit;
        switch (group) {
            case 0:
                if (flag == 0x8000) {
                    if (values) next();  // the colour type
                    defaults.colour = values ? next() : start.colour;
                } else if (flag == 0x2000) {
                    defaults.mix = values ? next() : start.mix;
                } else if (flag == 0x1000) {
                    defaults.backgroundMix = values ? next() : start.backgroundMix;
                }
                break;
            case 1:
                if (flag == 0x8000) {
                    defaults.lineType = values ? next() : start.lineType;
                } else if (flag == 0x4000) {
                    defaults.lineWidth = values ? next() : start.lineWidth;
                }
                break;
            case 3:
                if (flag == 0x4000 && values) {
                    // Values that are not kept must still be stepped over, or the next one would
                    // be read from the wrong place: with mask 0x4100 the marker is the byte at
                    // index 8.
                    at += 4;
                } else if ((flag == 0x1000 || flag == 0x0800) && values) {
                    next();
                } else if (flag == 0x0100) {
                    defaults.marker = values ? next() : start.marker;
                }
                break;
            case 4:
                if (flag == 0x0800 && values) {
                    next();
                } else if (flag == 0x0100) {
                    defaults.patternSymbol = values ? next() : start.patternSymbol;
                }
                break;
            default: return;
        }
    }
}

}  // namespace graphics
