// The library's records: one row per session, the stores, the transformation and the process-wide state.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "graphics/canvas.h"
#include "graphics/library.h"

namespace graphics {

// Holds the state that the drawing code shares: a process-wide Library with one row per session,
// each row carrying its drawing attributes and the point buffer of an open area. Orders work in
// picture coordinates and map_point turns them into device pixels, so the two kinds of point have
// separate types. The primitives reach the attributes through drawing_row and the canvas through
// library. Changes made while an area is open are kept as a list beside the points and replayed
// when its boundary is drawn.
struct PicturePoint {
    int x = 0;
    int y = 0;
};

struct CharacterBox {
    int width = 8;
    int height = 10;
    int fractionWidth = 0;
    int fractionHeight = 0;
    int fractionKind = 0;  // 1: 1/256, 2: 1/32,768
};

enum class AttributeChange : std::uint8_t { Colour, LineType, LineWidth };

// One attribute change inside an open area. The list must be in ascending order of pointCount,
// since fill_area walks it once alongside the points.
struct AreaChange {
    // Index of the first point drawn with the new value: 2 means the line from the second point to
    // the third already has it.
    int pointCount = 0;
    AttributeChange kind = AttributeChange::Colour;
    int value = 0;
};

struct AreaState {
    bool open = false;
    bool boundary = false;
    // A colour number as set_color takes it, not a palette index.
    int savedColour = 1;
    int savedPatternSymbol = 16;
    std::vector<AreaChange> changes;
};

struct DrawingAttributes {
    int colourNumber = 7;
    int colour = 1;      // palette index
    // The index that lines, dots and boundaries are drawn with. Replaying an area's boundary
    // overwrites it.
    int penColour = 1;   // palette index
    int background = 0;  // palette index
    int lineType = 0;
    int lineWidth = 1;
    int patternSymbol = 16;
    int pattern = 0;  // fill pattern 0-15
    bool symbolPattern = false;
    // 1 to 10; draw_marker_at clamps other values into that range.
    int marker = 1;
    // Device pixels across the eight grid units of a marker, so the default 8 gives one pixel per
    // unit.
    int markerWidth = 8;
    int markerHeight = 8;
    std::array<std::int16_t, 4> arc{1, 1, 0, 0};  // P, Q, R, S
    int characterSet = 0;
    int precision = 1;
    int direction = 0;
    CharacterBox box;
    PicturePoint angle{1, 0};
    PicturePoint shear{0, 1};
    // In picture coordinates and kept between orders; an order without a start point of its own
    // begins here.
    PicturePoint current;
    PicturePoint segmentPosition;
    PicturePoint translation;
    bool segmentOpen = false;
    AreaState area;
    DevicePoint moveTo;
    // Device pixel where the next line_to segment starts. A Polyline does not update it.
    DevicePoint drawTo;
};

struct Defaults {
    int colour = 7;
    int lineType = 7;
    int lineWidth = 1;
    int marker = 1;
    int mix = 0;
    int patternSymbol = 16;
    int backgroundMix = 0;
    CharacterBox box;
    int direction = 0;
    int precision = 1;
    int characterSet = 0;
    PicturePoint shear{0, 1};
    PicturePoint angle{1, 0};
    std::array<std::int16_t, 4> arc{1, 1, 0, 0};
    PicturePoint position;
};

inline constexpr std::size_t kCarryOverSize = 270;
// Limit for all figures of one area together; add_area_point drops what comes after.
inline constexpr std::size_t kPointCapacity = 2048;
inline constexpr std::size_t kAreaChangeCapacity = 100;

enum class PointBufferState { NotAllocated, Allocated, Failed };

struct GraphicsSessionRow {
    int fieldWidth = 0;
    int fieldHeight = 0;
    int previousWidth = 0;
    int previousHeight = 0;
    int originX = 0;
    int originY = 0;
    int model = 2;
    int rows = 24;
    int columns = 80;
    PicturePoint gin;
    bool ginShown = false;
    bool crosshair = false;
    int ginColour = 1;
    DrawingAttributes attributes;
    std::array<std::uint8_t, kCarryOverSize> carryOver{};
    int collected = 0;
    int pending = 0;
    PointBufferState pointState = PointBufferState::NotAllocated;
    // Null until allocated, and areas then collect nothing. The sole ownership also makes the row
    // impossible to copy.
    std::unique_ptr<DevicePoint[]> points;
    // Entries from here on are leftovers and must not be read. It goes back to 0 when an area
    // opens and again when it ends.
    std::size_t pointCount = 0;
    std::vector<int> polygonCounts;
};

struct Transformation {
    int fieldLeft = 0;
    int fieldRight = 0;
    int fieldTop = 0;
    int fieldBottom = 0;
    // Both ends belong to the window: -360 to 359 is 720 units, as many as the default device
    // width, and -192 to 191 is 384, the default height.
    int windowXLow = -360;
    int windowXHigh = 359;
    int windowYLow = -192;
    int windowYHigh = 191;
    std::array<int, 4> viewport{0, 100, 0, 100};
    bool fractional = false;
    double scaleX = 1;
    double scaleY = 1;
    double offsetX = 0;
    double offsetY = 0;
    int deviceRangeX = 0;
    int deviceRangeY = 0;
    int windowRangeX = 0;
    int windowRangeY = 0;
};

inline constexpr int kFirstSymbolCode = 0x41;
// The codes end at 0xFF: 65 + 191 - 1 = 255.
inline constexpr int kSymbolCodes = 191;

struct SymbolEntry {
    bool defined = false;
    std::array<std::uint32_t, 3> offsets{};  // plane 1 (blue), plane 2 (red), plane 4 (green)
};

struct SymbolStore {
    std::vector<std::uint8_t> buffer;  // its capacity; empty when not allocated
    std::size_t fill = 0;
    std::uint8_t lcid = 0;
    int loadType = 0;
    int width = 9;
    int height = 12;
    int planeByte = 0;
    std::array<SymbolEntry, kSymbolCodes> index{};
    bool tripleplane = false;
};

struct Library {
    std::array<GraphicsSessionRow, kSessionCount> rows;
    WindowSurface* windows = nullptr;
    int deviceWidth = 720;
    int deviceHeight = 384;
    int commandSession = 0;
    int drawingSession = 0;
    int selectedSession = 0xFF;
    std::array<std::uint8_t, 256> displayTranslation{};
    std::array<SymbolStore, 12> stores;
    int lastTriplePlaneStore = 0;
    int loadTarget = -1;
    bool buildIndex = false;
    std::array<std::uint8_t, 11> loadHeader{};
    DevicePoint ginPixel;
    DevicePoint ginDrawn;
    double ginUnit = 32;
    std::array<std::uint8_t, kGinReplySize> ginReply{};
    // Not owned. While it is null the primitives paint nothing, but they still move the current
    // position and collect area points.
    Canvas* canvas = nullptr;
    Transformation transform;
    int mix = 0;
    int backgroundMix = 0;
    Defaults defaults;
    int cellWidth = 8;
    int cellHeight = 16;
    bool printFlag = false;
    // The image being drawn.
    DevicePoint imageOrigin;
    int imageWidth = 0;
    int imageHeight = 0;
    int imageDeviceWidth = 0;
    int imageDeviceHeight = 0;
    int imageAccumulator = 0;
};

Library& library();
GraphicsSessionRow& drawing_row();

// Attributes and transformation.
Rgb palette_colour(int index);
int colour_number_to_palette(int number);
int extended_colour(int type, int value);
void recompute_transformation();
// Different picture points may give the same pixel, so callers compare the mapped points when they
// look for repeats.
DevicePoint map_point(PicturePoint point);
// Maps lengths, not a position; draw_full_arc gives up when both come out as 0.
DevicePoint map_size(int width, int height);
void set_window_to_device_space();
void set_color(int number);
void set_mix(int mix);
void set_background_mix(int mix);
void set_line_type(int type);
void set_line_width(int width);
void set_pattern_symbol(int symbol);
void set_marker_symbol(int marker);
void set_marker_cell(int width, int height);
void reset_drawing_attributes(GraphicsSessionRow& row);
void reset_segment_attributes(DrawingAttributes& attributes);
void apply_drawing_state(Canvas& canvas);
void set_defaults(std::span<const std::uint8_t> record);
// When the brush says none, fill_area skips the fill but still draws a requested boundary.
FillBrush fill_brush(std::vector<Rgb>& symbolPixels);
PenStyle pen_style(int lineType);
// Must be true only for 1 to 6, because DashWalker uses the type as a table index without a check.
bool is_dash_line_type(int lineType);

// Orders.
void interpret_orders(int session, std::span<const std::uint8_t> data);

// Primitives.
void move_to(DevicePoint point);
void line_to(DevicePoint point);

// Symbol stores.
void allocate_symbol_stores();
void free_symbol_stores();
void load_symbols(int session, std::uint32_t loadWord, std::span<const std::uint8_t> data);
int store_for_lcid(int lcid);
bool symbols_are_small(int characterSet);
// Without a foreground colour in the colour byte the glyph shows in the background colour on the foreground.
void draw_symbol(int x, int y, int code, const Rgb* foreground, const Rgb* background, bool reverse = false);
bool symbol_pattern(int symbol, std::vector<Rgb>& pixels, int& width, int& height);

// GIN cursor.
void reset_gin();
int16_t run_gin_command(std::uint16_t command, int session, std::uint32_t p1, std::uint32_t p2,
                        std::span<const std::uint8_t> data);
void rescale_gin_on_select(GraphicsSessionRow& row);
DevicePoint units_to_pixels(PicturePoint units);
PicturePoint pixels_to_units(DevicePoint pixels);
void hide_gin_for_reset(int session);

}  // namespace graphics
