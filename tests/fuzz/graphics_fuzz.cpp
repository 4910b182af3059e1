// Drawing orders and symbol loads from the host, cut into calls at places the input chooses, for two
// sessions, with the symbol stores allocated: nothing may read or write out of bounds.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "graphics/canvas.h"
#include "graphics/library.h"

namespace {

// Checks every span it is handed by reading it through.
class TouchingCanvas : public graphics::Canvas {
public:
    void set_origin(int, int) override {}
    void set_raster_op(graphics::RasterOp) override {}
    void paint_rect(int, int, int, int, graphics::Rgb) override {}
    void polyline(std::span<const graphics::DevicePoint> points, graphics::PenStyle, int,
                  graphics::Rgb) override {
        // The sum has no meaning; adding to it makes the program read each point, so a span that
        // is too long is noticed.
        for (const graphics::DevicePoint& p : points) sum_ += p.x + p.y;
    }
    void fill_polygons(std::span<const graphics::DevicePoint> points, std::span<const int> counts,
                       const graphics::FillBrush& brush, bool) override {
        std::size_t total = 0;
        for (int count : counts) total += static_cast<std::size_t>(count);
        // The counts divide the points among the polygons, so together they must account for every
        // point.
        if (total != points.size()) __builtin_trap();
        for (const graphics::Rgb& pixel : brush.colourPixels) sum_ += pixel.red;
    }
    void text(int, int, std::string_view text, int, int, graphics::Rgb) override {
        for (char c : text) sum_ += c;
    }
    void glyph(int, int, int width, int height, std::span<const std::uint8_t> pixels, const graphics::Rgb*,
               const graphics::Rgb*) override {
        // One byte for each pixel: a glyph of 9 by 16 must come with 144.
        if (pixels.size() != static_cast<std::size_t>(width * height)) __builtin_trap();
    }
    void pixels(int, int, int width, int height, std::span<const graphics::Rgb> pixels) override {
        if (pixels.size() != static_cast<std::size_t>(width * height)) __builtin_trap();
    }

private:
    long sum_ = 0;
};

class NoWindows : public graphics::WindowSurface {
public:
    void invert_rects(int, int, int, std::span<const graphics::InvertRect>, graphics::Rgb) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte sets the step and the second steers the choices below, so both must be there.
    if (size < 2) return 0;
    // Static, so the pointer given to the library stays valid from one input to the next.
    static NoWindows windows;
    std::array<std::uint8_t, 256> table{};
    // Each byte translates to itself, so the input reaches the library unchanged.
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<std::uint8_t>(i);
    graphics::init_library(table, true, &windows);
    graphics::run_command(graphics::GR_CMD_SET_DEVICE_SIZE, 0, 720, 384, {});
    for (std::uint8_t session : {std::uint8_t{0}, std::uint8_t{5}}) {
        graphics::run_command(graphics::GR_CMD_SET_FIELD_SIZE, session, 639, 415, {});
        graphics::run_command(graphics::GR_CMD_SELECT_SESSION, session, 0, 1920, std::span(&session, 1));
    }
    TouchingCanvas canvas;
    // One to 256 bytes, never 0, so each turn uses up some input and the loop ends.
    const std::size_t step = std::size_t{data[0]} + 1;
    const int sessions[] = {0, 5};
    // The byte at index 1 is used twice, for choices and as the first byte of the orders.
    std::span<const std::uint8_t> rest(data + 1, size - 1);
    for (int turn = 0; !rest.empty(); ++turn) {
        const std::span<const std::uint8_t> part = rest.first(std::min(step, rest.size()));
        // Even turns go to session 0; odd turns go to session 5 if the low bit is set, else to
        // session 0 too. Orders cut between calls can thus be mixed with those of another session.
        const int session = sessions[turn % 2 == 0 ? 0 : (data[1] & 1)];
        if (turn % 3 == 2) {
            // A symbol load as the emulator passes one on: its 11-byte header, then the symbols.
            std::array<std::uint8_t, 11> header{};
            // A part shorter than the header leaves zeros in the rest of it.
            std::copy_n(part.begin(), std::min(part.size(), header.size()), header.begin());
            // Two header bytes are packed into one argument: 0x41 and 0x03 give 0x4103.
            const std::uint32_t word = (std::uint32_t{header[7]} << 8) | header[10];
            graphics::run_command(graphics::GR_CMD_LOAD_SYMBOLS, session, word, header.size(), header);
            // The same part is passed again from its start, so its first bytes serve both as
            // header and as symbol data.
            graphics::run_command(graphics::GR_CMD_LOAD_SYMBOLS, session, 0xFF,
                                  static_cast<std::uint32_t>(part.size()), part);
        } else {
            // The canvas is handed over just for the draw call, and the call with 1 after it
            // passes none.
            graphics::run_command(graphics::GR_CMD_DRAWING_DC, session, 0, 0, {}, &canvas);
            // The argument is one less than the size, 0 for a single byte; a part is never empty,
            // so it can't wrap below zero.
            graphics::run_command(graphics::GR_CMD_DRAW, session, static_cast<std::uint32_t>(part.size() - 1),
                                  1, part);
            graphics::run_command(graphics::GR_CMD_DRAWING_DC, session, 1, 0, {});
        }
        rest = rest.subspan(part.size());
    }
    const std::uint8_t text[] = {0x01, 0x02, 0x00, 0xBF};
    // Runs after all the loads, so it uses whatever symbols they left, with an argument from 0 to
    // 11.
    graphics::display_symbols(canvas, 0, 0, text, data[1] % 12, 0x70);
    // Every input ends the library, so that the next one starts it afresh.
    graphics::exit_library();
    return 0;
}
