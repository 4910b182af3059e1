// The commands of the library and its replies: one process-wide state with a row per session.
#include "graphics/library.h"

#include <algorithm>
#include <new>

#include "graphics/state.h"

namespace graphics {
namespace {

// Only 39 bytes are given; the language sets bytes 39 to 54 to zero. init_library copies the array
// into the state, and the two reply functions change bytes 27 to 30, 34 and 36 to 38 of that copy.
constexpr std::uint8_t kReplyTemplate[kGinReplySize] = {
    0x00, 0x35, 0x88, 0x00, 0x34, 0x0F, 0x0F, 0x00, 0xC0, 0x00, 0x40, 0x08, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x23, 0x00, 0x23, 0x00, 0x00, 0x00, 0x1F,
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x07, 0x00, 0x07, 0xFF, 0x7D,
};
// Lies outside 0 to 25, so it never equals a session that run_command lets through.
constexpr int kNoSession = 0xFF;

// Forces an index into the row table: -1 becomes 0 and 30 becomes 25. run_command refuses such a
// session instead.
int valid_session(int session) {
    return std::clamp(session, 0, kSessionCount - 1);
}

// Keeps the low byte and extends its sign: a stored 5 returns 5, a stored 0xFF returns -1.
std::int16_t selected_result() {
    return static_cast<std::int16_t>(static_cast<std::int8_t>(library().selectedSession));
}

int caller_session(std::span<const std::uint8_t> data) {
    return data.empty() ? kNoSession : data[0];
}

// The old size is saved before it is overwritten, so sending the same size twice makes both pairs
// equal. The transformation is shared by the sessions and gets the full height here;
// select_session takes one cell height off the bottom.
void set_field_size(GraphicsSessionRow& row, int width, int height) {
    row.previousWidth = row.fieldWidth;
    row.previousHeight = row.fieldHeight;
    row.fieldWidth = width;
    row.fieldHeight = height;
    Transformation& t = library().transform;
    t.fieldRight = width;
    t.fieldBottom = height;
    recompute_transformation();
}

// Tells the model by the number of character positions: 2560 is 32 x 80, 3440 is 43 x 80, 3564 is
// 27 x 132. Another number, 0 included, gives 24 x 80.
void select_screen_model(GraphicsSessionRow& row, std::uint32_t bufferSize) {
    Library& lib = library();
    row.columns = 80;
    switch (bufferSize) {
        case 2560: row.model = 3, row.rows = 32; break;
        case 3440:
            row.model = 4, row.rows = 43;
            lib.ginUnit = lib.deviceHeight / 12.0;
            break;
        case 3564: row.model = 5, row.rows = 27, row.columns = 132; break;
        default: row.model = 2, row.rows = 24; break;
    }
}

// The order counts: the model sets the rows and columns that the cell size is divided by, and the
// cell height then sets the bottom of the transformation. The session indexes the table directly,
// so it must already be in range.
std::int16_t select_session(int session, std::uint32_t bufferSize, std::span<const std::uint8_t> data) {
    Library& lib = library();
    GraphicsSessionRow& row = lib.rows[session];
    lib.drawingSession = session;
    select_screen_model(row, bufferSize);
    // A field of 719 by 399 with 24 rows of 80 gives cells of 720 / 80 = 9 by 400 / 25 = 16; the
    // extra row is left out of the drawing area, whose bottom becomes 399 - 16 = 383.
    lib.cellWidth = (row.fieldWidth + 1) / row.columns;
    lib.cellHeight = (row.fieldHeight + 1) / (row.rows + 1);
    Transformation& t = lib.transform;
    t = Transformation{};
    t.fieldRight = row.fieldWidth;
    t.fieldBottom = row.fieldHeight - lib.cellHeight;
    row.attributes.current = {};
    row.attributes.segmentPosition = {};
    set_window_to_device_space();
    reset_drawing_attributes(row);
    // Every session loses its open area and collected points, not just the selected one; the point
    // buffers themselves stay allocated.
    for (GraphicsSessionRow& other : lib.rows) {
        other.attributes.area = AreaState{};
        other.pointCount = 0;
    }
    // Without data the caller counts as 0xFF, so the rescale then takes place.
    if (caller_session(data) != session) rescale_gin_on_select(row);
    lib.selectedSession = session;
    return static_cast<std::int16_t>(session);
}

// Allocates on the first draw. A failure is remembered, so later draws are turned down without
// another attempt until exit_library or init_library resets the row.
bool ensure_point_buffer(GraphicsSessionRow& row) {
    if (row.pointState == PointBufferState::NotAllocated) {
        row.points.reset(new (std::nothrow) DevicePoint[kPointCapacity]());
        row.pointState = row.points ? PointBufferState::Allocated : PointBufferState::Failed;
    }
    return row.pointState == PointBufferState::Allocated;
}

// The canvas is borrowed and must live until end_drawing. Null is accepted and leaves no drawing
// canvas.
void begin_drawing(int session, Canvas* canvas) {
    Library& lib = library();
    lib.drawingSession = session;
    lib.canvas = canvas;
    if (canvas) apply_drawing_state(*canvas);
}

// Puts origin and raster operation back before letting go of the canvas. With no canvas set, as on
// a second end, nothing is touched.
void end_drawing() {
    Library& lib = library();
    if (lib.canvas) {
        lib.canvas->set_origin(0, 0);
        lib.canvas->set_raster_op(RasterOp::Copy);
    }
    lib.canvas = nullptr;
}

}  // namespace

// Built on the first call. init_library assigns into this same object, so references to it stay
// valid across a restart.
Library& library() {
    static Library state;
    return state;
}

GraphicsSessionRow& drawing_row() {
    Library& lib = library();
    return lib.rows[valid_session(lib.drawingSession)];
}

std::size_t command_data_size(std::uint16_t command, std::uint32_t p1, std::uint32_t p2) {
    switch (command) {
        case GR_CMD_SELECT_SESSION:
        case GR_CMD_SHOW_GIN_CURSOR:
        case GR_CMD_HIDE_GIN_CURSOR:
        case GR_CMD_SET_GIN_CURSOR:
        case GR_CMD_SET_GIN_CURSOR_TYPE:
        case GR_CMD_STEP_GIN_CURSOR:
        case GR_CMD_MOVE_GIN_CURSOR:
        case GR_CMD_REFRESH_GIN_CURSOR: return 1;
        // p1 is the index of the last byte, so 0 means one byte. It is widened before the
        // addition, which keeps 0xFFFFFFFF from wrapping to 0 where size_t has 64 bits.
        case GR_CMD_DRAW: return std::size_t{p1} + 1;
        case GR_CMD_LOAD_SYMBOLS: return p2 & 0xFFFF;
        case GR_CMD_SET_DEFAULTS: return p1 & 0xFFFF;
        default: return 0;
    }
}

void init_library(std::span<const std::uint8_t, 256> displayTranslation, bool allocateSymbolStores,
                  WindowSurface* windows) {
    Library& lib = library();
    // Must come first: it would wipe whatever the following lines store.
    lib = Library{};
    lib.windows = windows;
    std::copy(displayTranslation.begin(), displayTranslation.end(), lib.displayTranslation.begin());
    std::copy(std::begin(kReplyTemplate), std::end(kReplyTemplate), lib.ginReply.begin());
    reset_gin();
    set_window_to_device_space();
    if (allocateSymbolStores) allocate_symbol_stores();
}

// Marks the point buffers as not allocated, so that a later draw asks for new ones. Canvas and
// windows belong to the caller and are only forgotten.
void exit_library() {
    Library& lib = library();
    free_symbol_stores();
    for (GraphicsSessionRow& row : lib.rows) {
        row.points.reset();
        row.pointState = PointBufferState::NotAllocated;
    }
    lib.canvas = nullptr;
    lib.windows = nullptr;
}

// A session outside 0 to 25 changes nothing. Select and draw return the session they were given,
// the GIN commands their own result, and the rest the selected session.
std::int16_t run_command(std::uint16_t command, int session, std::uint32_t p1, std::uint32_t p2,
                         std::span<const std::uint8_t> data, Canvas* canvas) {
    Library& lib = library();
    if (session < 0 || session >= kSessionCount) return selected_result();
    lib.commandSession = session;
    GraphicsSessionRow& row = lib.rows[session];
    switch (command) {
        case GR_CMD_SET_FIELD_SIZE:
            set_field_size(row, static_cast<int>(p1 & 0xFFFF), static_cast<int>(p2 & 0xFFFF));
            return selected_result();
        case GR_CMD_SELECT_SESSION: return select_session(session, p2, data);
        case GR_CMD_RESET:
            lib.drawingSession = session;
            if (p1 != 0) hide_gin_for_reset(session);
            return selected_result();
        case GR_CMD_SET_DEVICE_SIZE:
            lib.deviceWidth = static_cast<int>(p1 & 0xFFFF);
            lib.deviceHeight = static_cast<int>(p2 & 0xFFFF);
            // The GIN scale follows the device size; it is worked out where it is used.
            set_window_to_device_space();
            return selected_result();
        case GR_CMD_DRAW:
            lib.drawingSession = session;
            lib.selectedSession = session;
            // Without a buffer the orders are dropped, yet the session has already become the
            // drawing and selected one.
            if (!ensure_point_buffer(row)) return static_cast<std::int16_t>(session);
            // Takes p1 + 1 bytes or what is there, if less: p1 = 9 with 6 bytes supplied reads 6.
            interpret_orders(session, data.first(std::min(data.size(), std::size_t{p1} + 1)));
            return static_cast<std::int16_t>(session);
        case GR_CMD_LOAD_SYMBOLS: load_symbols(session, p1, data); return selected_result();
        case GR_CMD_SET_ORIGIN:
            // The parameter is read as signed and negated: 0xFFFFFFF6 is -10 and gives an origin
            // of 10.
            row.originX = -static_cast<int>(static_cast<std::int32_t>(p1));
            row.originY = -static_cast<int>(static_cast<std::int32_t>(p2));
            return selected_result();
        case GR_CMD_SET_WINDOW: return selected_result();
        case GR_CMD_SET_DEFAULTS:
            set_defaults(data.first(std::min(data.size(), std::size_t{p1})));
            return selected_result();
        case GR_CMD_DRAWING_DC:
            if (p1 == 0) {
                begin_drawing(session, canvas);
            } else {
                end_drawing();
            }
            return selected_result();
        case GR_CMD_SHOW_GIN_CURSOR:
        case GR_CMD_HIDE_GIN_CURSOR:
        case GR_CMD_SET_GIN_CURSOR:
        case GR_CMD_SET_GIN_CURSOR_TYPE:
        case GR_CMD_STEP_GIN_CURSOR:
        case GR_CMD_MOVE_GIN_CURSOR:
        case GR_CMD_REFRESH_GIN_CURSOR: return run_gin_command(command, session, p1, p2, data);
        default: return selected_result();
    }
}

// Fills the shared reply buffer, high byte first: x = 0x0123 is written as 0x01, 0x23. The next
// call of either reply function overwrites it, so the caller must use or copy it before then.
const std::uint8_t* get_gin_reply(int session, int code) {
    Library& lib = library();
    const PicturePoint gin = lib.rows[valid_session(session)].gin;
    std::uint8_t* reply = lib.ginReply.data();
    reply[27] = static_cast<std::uint8_t>(gin.x >> 8);
    reply[28] = static_cast<std::uint8_t>(gin.x);
    reply[29] = static_cast<std::uint8_t>(gin.y >> 8);
    reply[30] = static_cast<std::uint8_t>(gin.y);
    // Both outcomes write all three bytes, because the buffer still holds the previous reply.
    const bool button = code == 1 || code == 2;
    reply[34] = button ? 0x04 : 0x07;
    reply[36] = button ? 0x04 : 0x07;
    reply[37] = button ? 0x00 : 0xFF;
    reply[38] = static_cast<std::uint8_t>(code);
    return reply;
}

// Rewrites each byte that get_gin_reply can change, so no cursor position from an earlier reply
// remains.
const std::uint8_t* get_aid_reply(int aid) {
    std::uint8_t* reply = library().ginReply.data();
    std::fill(reply + 27, reply + 31, 0);
    reply[34] = 0x07;
    reply[36] = 0x07;
    reply[37] = 0xFF;
    reply[38] = static_cast<std::uint8_t>(aid);
    return reply;
}

namespace {

// The painter and printing draw outside any session: their canvas, session 0 and the store they name
// stand in for the drawing state during the call.
struct SymbolCallScope {
    // Saves before it overwrites. Row 0 lends its character set because drawing_row then resolves
    // to session 0.
    SymbolCallScope(Canvas& canvas, int store) {
        Library& lib = library();
        savedCanvas = lib.canvas;
        savedSession = lib.drawingSession;
        savedSet = lib.rows[0].attributes.characterSet;
        lib.canvas = &canvas;
        lib.drawingSession = 0;
        lib.rows[0].attributes.characterSet = store;
    }
    // Runs on every way out of the scope, so a session's open drawing bracket carries on with its
    // own canvas.
    ~SymbolCallScope() {
        Library& lib = library();
        lib.canvas = savedCanvas;
        lib.drawingSession = savedSession;
        lib.rows[0].attributes.characterSet = savedSet;
    }
    SymbolCallScope(const SymbolCallScope&) = delete;
    SymbolCallScope& operator=(const SymbolCallScope&) = delete;
    Canvas* savedCanvas;
    int savedSession;
    int savedSet;
};

}  // namespace

void display_symbols(Canvas& canvas, int x, int y, std::span<const std::uint8_t> text, int store,
                     std::uint8_t colour) {
    const SymbolCallScope scope(canvas, store);
    for (std::uint8_t byte : text) {
        // The sum wraps within a byte: 0x01 becomes 0x41 and 0xC1 becomes 0x01. The last argument
        // is true when bits 4 to 6 of the colour are clear.
        draw_symbol(x, y, (byte + 0x40) & 0xFF, nullptr, nullptr, (colour & 0x70) == 0);
        x += library().cellWidth;
    }
}

void print_symbol(Canvas& canvas, int x, int y, std::uint8_t character, int store, int cellWidth,
                  int cellHeight) {
    const SymbolCallScope scope(canvas, store);
    Library& lib = library();
    // The cell size is shared state too and is not covered by the scope, so it is swapped for this
    // one symbol and put back below.
    const int savedWidth = lib.cellWidth;
    const int savedHeight = lib.cellHeight;
    lib.cellWidth = cellWidth;
    lib.cellHeight = cellHeight;
    draw_symbol(x, y, (character + 0x40) & 0xFF, nullptr, nullptr);
    lib.cellWidth = savedWidth;
    lib.cellHeight = savedHeight;
}

void get_gin_cursor_position(std::int16_t& x, std::int16_t& y) {
    const DevicePoint pixel = library().ginPixel;
    x = static_cast<std::int16_t>(pixel.x);
    y = static_cast<std::int16_t>(pixel.y);
}

}  // namespace graphics
