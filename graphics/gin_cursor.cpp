// The graphics input cursor: a small cross or a crosshair drawn by exclusive-OR on the session window, and
// the conversion between its pixel position and the picture units of the GIN reply.
#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics/state.h"

namespace graphics {
namespace {

// The small cross reaches 16 pixels back from its centre and is 32 pixels long in each direction,
// less near the top and left edges.
constexpr int kArm = 16;
constexpr int kArmLength = 32;
constexpr int kMaxStep = 20;

// The working field: the terminal area of the selected session without its status row.
int field_width() {
    return library().transform.fieldRight;
}

int field_height() {
    return library().transform.fieldBottom;
}

// The calling session comes as the first data byte; 0xFF stands for a missing one.
int caller(std::span<const std::uint8_t> data) {
    return data.empty() ? 0xFF : data[0];
}

// The factor that gin_mapping puts on the vertical window bounds: a device of 640 x 480 with unit
// 32 gives 20480 / 21600, about 0.95. A device without height gives 0, which makes the mapping
// invalid.
double gin_scale() {
    const Library& lib = library();
    return lib.deviceHeight != 0 ? lib.deviceWidth * lib.ginUnit / (lib.deviceHeight * 45.0) : 0;
}

// Draws and erases alike, since a second exclusive-OR at the same place restores the window. To
// erase, position, shape and colour must therefore be those of the first draw.
void draw_gin_cursor(int session, DevicePoint at) {
    Library& lib = library();
    if (!lib.windows) return;
    const GraphicsSessionRow& row = lib.rows[static_cast<std::size_t>(session)];
    const int x = std::max(at.x, 0);
    const int y = std::max(at.y, 0);
    std::vector<InvertRect> rects;
    if (row.crosshair) {
        rects.push_back({x, 0, 1, field_height()});
        rects.push_back({0, y, field_width(), 1});
    } else {
        // The arms are cut at the top and left edges: at y = 5 the vertical one is 21 pixels long
        // and starts at 0, at y = 100 it is 32 long and starts at 84.
        const int rows = std::min(y + kArm, kArmLength);
        const int columns = std::min(x + kArm, kArmLength);
        rects.push_back({x, y + kArm - rows, 1, rows});
        rects.push_back({x + kArm - columns, y, columns, 1});
    }
    lib.windows->invert_rects(session, row.originX, row.originY, rects, palette_colour(row.ginColour));
    // Remembered as given, so that erasing goes through the same clamping and hits the same
    // pixels.
    lib.ginDrawn = at;
}

void erase_if_shown(int session) {
    const GraphicsSessionRow& row = library().rows[static_cast<std::size_t>(session)];
    if (row.ginShown) draw_gin_cursor(session, library().ginDrawn);
}

void draw_if_shown(int session) {
    const GraphicsSessionRow& row = library().rows[static_cast<std::size_t>(session)];
    if (row.ginShown) draw_gin_cursor(session, library().ginPixel);
}

// The units are stored for the session in every case. The pixel position is shared by all
// sessions, so it changes only when the caller sets its own cursor.
void set_gin_cursor(int session, int callerSession, int x, int y) {
    Library& lib = library();
    GraphicsSessionRow& row = lib.rows[static_cast<std::size_t>(session)];
    row.gin = {x, y};
    if (session != callerSession) return;
    // The old cursor must go before the pixel position changes, then the new one is drawn. A
    // position outside the field goes to its middle.
    erase_if_shown(session);
    DevicePoint pixel = units_to_pixels(row.gin);
    if (pixel.x < 0 || pixel.x > field_width() || pixel.y < 0 || pixel.y > field_height()) {
        pixel = {field_width() / 2, field_height() / 2};
    }
    lib.ginPixel = pixel;
    draw_if_shown(session);
}

void set_gin_cursor_type(int session, int callerSession, int type) {
    if (type < 0 || type > 3) return;
    GraphicsSessionRow& row = library().rows[static_cast<std::size_t>(session)];
    const bool own = session == callerSession;
    // Erasing has to come before the new colour and shape are stored, otherwise it would leave
    // traces of the old cursor.
    if (own) erase_if_shown(session);
    // Types 0 and 1 are white, 2 and 3 green; the odd ones are crosshairs.
    row.ginColour = type < 2 ? 1 : 3;
    row.crosshair = type == 1 || type == 3;
    if (own) draw_if_shown(session);
}

// Directions lie as on a numeric keypad, with 8 up and 2 down, and pixel y grows downward. 5 and
// unknown directions give no movement.
DevicePoint step_of(int direction, int step) {
    switch (direction) {
        case 1: return {-step, step};
        case 2: return {0, step};
        case 3: return {step, step};
        case 4: return {-step, 0};
        case 6: return {step, 0};
        case 7: return {-step, -step};
        case 8: return {0, -step};
        case 9: return {step, -step};
        default: return {0, 0};
    }
}

void move_gin_cursor(int session, int callerSession, DevicePoint by) {
    Library& lib = library();
    GraphicsSessionRow& row = lib.rows[static_cast<std::size_t>(session)];
    lib.ginPixel.x += by.x;
    lib.ginPixel.y += by.y;
    row.gin = pixels_to_units(lib.ginPixel);
    if (session != callerSession) return;
    lib.ginPixel.x = std::clamp(lib.ginPixel.x, 0, std::max(field_width(), 0));
    lib.ginPixel.y = std::clamp(lib.ginPixel.y, 0, std::max(field_height(), 0));
    if (row.ginShown) {
        // The first call erases at the old place, and only the second draws and records the new
        // one.
        draw_gin_cursor(session, lib.ginDrawn);
        draw_gin_cursor(session, lib.ginPixel);
    }
}

// Pixel = low + (unit - windowLow) * gain, counted from the field's bottom in the case of y. If
// not valid, the window has no extent and the gain is 0.
struct AxisMapping {
    double low = 0;
    double gain = 0;
    double windowLow = 0;
    bool valid = false;
};

// The pixel mapping of the GIN cursor, by axis: the picture's y grows upward from the field's bottom.
void gin_mapping(AxisMapping& x, AxisMapping& y) {
    const Library& lib = library();
    const Transformation& t = lib.transform;
    const double width = field_width();
    const double height = field_height();
    const double scale = gin_scale();
    const double vx0 = t.viewport[0] == 0 ? 0 : t.viewport[0] * width * 0.01;
    const double vx1 = t.viewport[1] * width * 0.01;
    const double vy0 = t.viewport[2] == 0 ? 0 : t.viewport[2] * height * 0.01;
    const double vy1 = t.viewport[3] * height * 0.01;
    const double wy0 = t.windowYLow * scale;
    const double wy1 = t.windowYHigh * scale;
    // The vertical range counts by its whole part, so one of less than a unit is taken as empty.
    const bool valid = t.windowXHigh != t.windowXLow && static_cast<std::int16_t>(wy1 - wy0) != 0;
    x = {vx0, valid ? (vx1 - vx0) / (t.windowXHigh - t.windowXLow) : 0, static_cast<double>(t.windowXLow),
         valid};
    y = {vy0, valid ? (vy1 - vy0) / (wy1 - wy0) : 0, wy0, valid};
}

}  // namespace

// The forward mapping: a field 640 wide under a full viewport and a window from 0 to 1280 takes
// unit 100 to pixel 50. An invalid mapping gives (0, 0).
DevicePoint units_to_pixels(PicturePoint units) {
    AxisMapping x;
    AxisMapping y;
    gin_mapping(x, y);
    if (!x.valid) return {0, 0};
    const int height = field_height();
    const int px = static_cast<int>(std::lround(x.low - x.windowLow * x.gain + units.x * x.gain));
    const int py = height - static_cast<int>(std::lround(y.gain * units.y + y.low - y.windowLow * y.gain));
    return {px, py};
}

// Inverts units_to_pixels by solving the same line for the unit. A gain of 0 would mean a division
// by zero, so it is answered with (0, 0).
PicturePoint pixels_to_units(DevicePoint pixels) {
    AxisMapping x;
    AxisMapping y;
    gin_mapping(x, y);
    if (!x.valid || x.gain == 0 || y.gain == 0) return {0, 0};
    const int height = field_height();
    const int ux = static_cast<int>((pixels.x - (x.low - x.windowLow * x.gain)) / x.gain);
    const int uy =
        static_cast<int>(std::lround(((height - pixels.y) - (y.low - y.windowLow * y.gain)) / y.gain));
    return {ux, uy};
}

// Clears the state of all sessions without touching their windows. A cursor still on screen has to
// be removed by hide_gin_for_reset first, which does nothing once the shown flag is gone.
void reset_gin() {
    Library& lib = library();
    lib.ginPixel = {};
    lib.ginDrawn = {};
    lib.ginUnit = 32;
    for (GraphicsSessionRow& row : lib.rows) {
        row.ginShown = false;
        row.crosshair = false;
        row.ginColour = 1;
    }
}

// Keeps a shown cursor at the same relative place after its field changed size: 320 of 640 becomes
// 400 of 800. The limits come from the library's transformation, which must already describe the
// new field. Nothing is drawn here.
void rescale_gin_on_select(GraphicsSessionRow& row) {
    Library& lib = library();
    if (!row.ginShown || row.previousWidth <= 0 || row.previousHeight <= 0) return;
    lib.ginPixel.x = lib.ginPixel.x * row.fieldWidth / row.previousWidth;
    lib.ginPixel.y = lib.ginPixel.y * row.fieldHeight / row.previousHeight;
    if (lib.ginPixel.x < 0 || lib.ginPixel.x > field_width() || lib.ginPixel.y < 0 ||
        lib.ginPixel.y > field_height()) {
        lib.ginPixel = {field_width() / 2, field_height() / 2};
    }
}

void hide_gin_for_reset(int session) {
    GraphicsSessionRow& row = library().rows[static_cast<std::size_t>(session)];
    if (!row.ginShown) return;
    // The flag does not matter to draw_gin_cursor; the call below is the second exclusive-OR,
    // which removes the cursor as long as ginPixel is still where it was drawn.
    row.ginShown = false;
    draw_gin_cursor(session, library().ginPixel);
}

// Carries out one cursor command for `session`, which must be a valid index into the rows. An
// unknown command does nothing and still returns the selected session.
int16_t run_gin_command(std::uint16_t command, int session, std::uint32_t p1, std::uint32_t p2,
                        std::span<const std::uint8_t> data) {
    Library& lib = library();
    GraphicsSessionRow& row = lib.rows[static_cast<std::size_t>(session)];
    // Read as a signed byte, so a stored 255 is returned as -1.
    const std::int16_t result = static_cast<std::int16_t>(static_cast<std::int8_t>(lib.selectedSession));
    // Coordinates are the low 16 bits with their sign: 0xFFFF is -1.
    const int x = static_cast<std::int16_t>(p1);
    const int y = static_cast<std::int16_t>(p2);
    switch (command) {
        case GR_CMD_SHOW_GIN_CURSOR:
            if (!row.ginShown) {
                row.ginShown = true;
                draw_gin_cursor(session, lib.ginPixel);
            }
            break;
        case GR_CMD_HIDE_GIN_CURSOR: hide_gin_for_reset(session); break;
        case GR_CMD_SET_GIN_CURSOR: set_gin_cursor(session, caller(data), x, y); break;
        case GR_CMD_SET_GIN_CURSOR_TYPE:
            set_gin_cursor_type(session, caller(data), static_cast<int>(p1));
            break;
        case GR_CMD_STEP_GIN_CURSOR:
            // The step is held between 1 and 20 pixels, so 0 still moves by one.
            move_gin_cursor(session, caller(data), step_of(static_cast<int>(p1), std::clamp(y, 1, kMaxStep)));
            break;
        case GR_CMD_MOVE_GIN_CURSOR: move_gin_cursor(session, caller(data), {x, y}); break;
        case GR_CMD_REFRESH_GIN_CURSOR:
            if (caller(data) != session) return 0;
            // With p1 of 0 the cursor is toggled where it was last drawn, otherwise at its current
            // position, so a caller can take it off and put it back around other drawing.
            if (row.ginShown) draw_gin_cursor(session, p1 == 0 ? lib.ginDrawn : lib.ginPixel);
            break;
        default: break;
    }
    return result;
}

}  // namespace graphics
