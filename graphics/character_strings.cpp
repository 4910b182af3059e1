// Character strings in string, character and stroke precision, and one-bit raster images.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "graphics/order_reader.h"
#include "graphics/stroke_font.h"

namespace graphics {
namespace {

constexpr int kGridColumns = 8;
constexpr int kGridRows = 12;
constexpr int kBaseSet = 0;
constexpr int kSecondBaseSet = 1;
constexpr int kStringPrecision = 1;
constexpr int kCharacterPrecision = 2;
constexpr int kPrintColour = 7;
constexpr int kBlack = 8;

DrawingAttributes& attributes() {
    return drawing_row().attributes;
}

// Gives one character for each byte, so an index into the result is also the character's position
// in the string. The two base sets go through the display translation; for the other sets the
// bytes are symbol codes and stay as they are.
std::string translate(std::span<const std::uint8_t> bytes, int characterSet) {
    const std::array<std::uint8_t, 256>& table = library().displayTranslation;
    std::string text;
    for (std::uint8_t byte : bytes) {
        if (characterSet == kBaseSet) {
            text.push_back(static_cast<char>(table[byte]));
        } else if (characterSet == kSecondBaseSet) {
            // The second base set uses the same table 0x40 lower: byte 0xC1 takes entry 0x81.
            // Bytes below 0x40 have no entry and become 0.
            text.push_back(static_cast<char>(byte >= 0x40 ? table[byte - 0x40] : 0));
        } else {
            text.push_back(static_cast<char>(byte));
        }
    }
    return text;
}

// Draws at the fixed cell size of the screen font, with y at the bottom of the text. Sets from 2
// up are drawn symbol by symbol, the base sets in one canvas call.
void draw_text(int x, int y, std::string_view text) {
    Library& lib = library();
    if (!lib.canvas) return;
    x = std::max(x, 0);
    const DrawingAttributes& a = attributes();
    if (a.characterSet >= 2) {
        const Rgb foreground = palette_colour(a.colour);
        const Rgb background = palette_colour(a.background);
        // Only small symbols are raised by a cell to stand on y; the others take y as their top.
        const int top = symbols_are_small(a.characterSet) ? y - lib.cellHeight : y;
        for (char c : text) {
            draw_symbol(x, top, static_cast<std::uint8_t>(c), &foreground, &background);
            x += lib.cellWidth;
        }
        return;
    }
    // Inside an open area the base sets draw nothing; symbols have already been drawn and returned
    // above.
    if (a.area.open) return;
    lib.canvas->text(x, std::max(y - lib.cellHeight, 0), text, lib.cellWidth, lib.cellHeight,
                     palette_colour(a.colour));
}

// The kind tells the unit of the fraction: 8 with fraction 128 of kind 1, or with 16384 of kind 2,
// is 8.5. With another kind the fraction is ignored.
double box_size(int whole, int fraction, int kind) {
    if (kind == 1) return whole + fraction / 256.0;
    if (kind == 2) return whole + fraction / 32768.0;
    return whole;
}

// Rounds in whole numbers for numerators from 0 up: 20 / 8 is 2.5 and gives (40 + 8) / 16 = 3.
int round_half_up(int numerator, int denominator) {
    return (2 * numerator + denominator) / (2 * denominator);
}

// Where each point of the stroke grid lands, relative to the character's origin, for the box, angle, shear
// and direction of the string.
class StrokeGrid {
public:
    // Works out the grid lines once for the whole string; draw_stroke_char then only looks them up
    // through offset. Lines are laid in pairs outward from the middle, which keeps a glyph
    // symmetric after rounding. A box of 8 x 12 pixels puts column n at n and row n at n.
    StrokeGrid(int boxWidth, int boxHeight, const DrawingAttributes& a, double cosine, double sine) {
        // An odd size loses a pixel so that the middle line falls on a whole pixel: 9 is treated
        // as 8.
        const int width = boxWidth & ~1;
        const int height = boxHeight & ~1;
        const int k = kGridColumns / 2;
        columns_[k] = width / 2;
        for (int i = 1; i <= k; ++i) {
            const int e = round_half_up(width * i, kGridColumns);
            columns_[k + i] = width / 2 + e;
            columns_[k - i] = width / 2 - e;
        }
        const int m = kGridRows / 2;
        for (int i = 1; i <= m; ++i) {
            const int e = round_half_up(height * i, kGridRows);
            rows_[m - i + 1] = height / 2 - e + 1;
            rows_[m + i + 1] = height / 2 + e + 1;
        }
        // Row 0 lies on the character's origin and the other rows sit one pixel higher than their
        // share of the height, so with a height of 24 rows 1, 7 and 13 are at 1, 13 and 25.
        rows_[0] = 0;
        rows_[m + 1] = height / 2 + 1;
        const int ax = a.angle.x;
        const int ay = a.angle.y;
        // An angle within a ratio of 32 to 1 of an axis is turned by sine and cosine; a flatter or
        // steeper one is snapped to the axis. So (33, 1) counts as horizontal and (1, 33) as
        // vertical. Negative parts take the general way, and so does (0, 0), for which the caller
        // passes cosine 1 and sine 0.
        general_ =
            ax < 0 || ay < 0 || (std::abs(ax) <= 32 * std::abs(ay) && std::abs(ay) <= 32 * std::abs(ax));
        vertical_ = !general_ && ay > 32 * ax;
        shear_ = a.shear;
        cosine_ = cosine;
        sine_ = sine;
        // When the string runs leftward or downward, each character lies on the far side of its
        // point, so it is moved by a whole box.
        if (a.direction == 1) originX_ = -boxWidth;
        if (a.direction == 3) originY_ = -boxHeight;
    }

    // Shear comes before the turn, as it leans the character along its own baseline. The result
    // has y growing upward. Columns and rows outside the grid, among them the -1 of a bad digit,
    // are held at its edge.
    DevicePoint offset(int column, int row) const {
        double dx = columns_[static_cast<std::size_t>(std::clamp(column, 0, kGridColumns))];
        double dy = rows_[static_cast<std::size_t>(std::clamp(row, 0, kGridRows + 1))];
        if (general_) {
            const double b = shear_.y != 0 ? static_cast<double>(shear_.x) / shear_.y : 0;
            const double f = dy * b + dx;
            const double rx = f * cosine_ - dy * sine_;
            const double ry = f * sine_ + dy * cosine_;
            dx = rx;
            dy = ry;
        } else {
            // A shear with y of 0 leans nothing, which also avoids the division; along an axis a
            // lean of 128 or more is ignored too.
            if (shear_.y != 0 && std::abs(static_cast<double>(shear_.x) / shear_.y) < 128) {
                dx += static_cast<double>(shear_.x) * dy / shear_.y;
            }
            // A quarter turn to the left: (3, 5) becomes (-5, 3).
            if (vertical_) {
                const double turned = -dy;
                dy = dx;
                dx = turned;
            }
        }
        return {static_cast<int>(std::lround(dx)) + originX_, static_cast<int>(std::lround(dy)) + originY_};
    }

private:
    std::array<int, kGridColumns + 1> columns_{};
    std::array<int, kGridRows + 2> rows_{};
    bool general_ = false;
    bool vertical_ = false;
    PicturePoint shear_;
    double cosine_ = 1;
    double sine_ = 0;
    int originX_ = 0;
    int originY_ = 0;
};

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A glyph is a text of digit pairs, column then row, with '/' lifting the pen and spaces ignored:
// "04 84" moves to column 0, row 4 and draws to column 8, row 4. A digit left without its partner
// ends the glyph.
void draw_stroke_char(int x, int y, int code, const StrokeGrid& grid) {
    DrawingAttributes& a = attributes();
    const int lineType = a.lineType;
    const int lineWidth = a.lineWidth;
    // Strokes are thin and solid whatever the line attributes say. The fields are set directly,
    // because set_line_type and set_line_width would only record a change while an area with a
    // boundary is open. Both are put back at the end.
    a.lineType = 7;
    a.lineWidth = 1;
    const std::string_view strokes = stroke_glyph(code);
    bool penUp = true;
    for (std::size_t i = 0; i < strokes.size();) {
        if (strokes[i] == ' ') {
            ++i;
            continue;
        }
        if (strokes[i] == '/') {
            penUp = true;
            ++i;
            continue;
        }
        if (i + 1 >= strokes.size()) break;
        const int column = hex_digit(strokes[i]);
        const int row = hex_digit(strokes[i + 1]);
        i += 2;
        const DevicePoint offset = grid.offset(column, row);
        // Grid offsets grow upward and device rows downward, hence the subtraction.
        const DevicePoint point{x + offset.x, std::max(y - offset.y, 0)};
        if (penUp) {
            move_to(point);
        } else {
            line_to(point);
        }
        penUp = false;
    }
    a.lineType = lineType;
    a.lineWidth = lineWidth;
}

bool starts_with_print_mark(std::string_view text) {
    return text.starts_with("==Graphics==") || text.starts_with("==Output==");
}

}  // namespace

// String precision hands the whole text to draw_text and ignores box, angle and direction.
// Character precision places each character by them but still draws it at the fixed cell size; any
// other precision also shapes the character, through the stroke grid.
void draw_character_string(int code, OrderReader& reader) {
    Library& lib = library();
    DrawingAttributes& a = attributes();
    // The point must be read before the text, since rest() takes what remains of the order.
    if (starts_at_given_point(code)) a.current = reader.read_point();
    const std::string text = translate(reader.rest(), a.characterSet);
    if (starts_with_print_mark(text)) lib.printFlag = true;
    // A string meant for printing is drawn black so that it shows on paper.
    const bool forPrint = lib.printFlag && a.colourNumber == kPrintColour && lib.mix == 0;
    const int savedColour = a.colour;
    // Only the palette index is exchanged, the colour number stays. Number 8 leads to palette
    // entry 0, which is black.
    if (forPrint) a.colour = colour_number_to_palette(kBlack);
    if (a.precision == kStringPrecision) {
        const DevicePoint at = map_point(a.current);
        draw_text(at.x, at.y, text);
    } else {
        // An angle of (0, 0) names no direction and is taken as horizontal.
        const int ax = a.angle.x == 0 && a.angle.y == 0 ? 1 : a.angle.x;
        const int ay = a.angle.x == 0 && a.angle.y == 0 ? 0 : a.angle.y;
        const double angle = std::atan2(static_cast<double>(ay), static_cast<double>(ax));
        const double cosine = std::cos(angle);
        const double sine = std::sin(angle);
        const double w = box_size(a.box.width, a.box.fractionWidth, a.box.fractionKind);
        const double h = box_size(a.box.height, a.box.fractionHeight, a.box.fractionKind);
        double advanceX = w * cosine;
        double advanceY = w * sine;
        // Strings running along the baseline step by the box width, those running across it by the
        // height. At angle 0 with a height of 12, direction 2 steps by (0, 12), which is up, and
        // direction 3 by (0, -12).
        switch (a.direction) {
            case 1: advanceX = -w * cosine, advanceY = -w * sine; break;
            case 2: advanceX = -h * sine, advanceY = h * cosine; break;
            case 3: advanceX = h * sine, advanceY = -h * cosine; break;
            default: break;
        }
        const DevicePoint box = map_size(static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)));
        const StrokeGrid grid(box.x, box.y, a, cosine, sine);
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Each position is computed from the start, so rounding does not add up: with an
            // advance of 8.5 the third character stands at 17, not at 18.
            const PicturePoint at{
                a.current.x + static_cast<int>(std::lround(advanceX * static_cast<double>(i))),
                a.current.y + static_cast<int>(std::lround(advanceY * static_cast<double>(i)))};
            const DevicePoint device = map_point(at);
            if (a.precision == kCharacterPrecision) {
                draw_text(device.x, device.y, std::string_view(text).substr(i, 1));
            } else {
                draw_stroke_char(device.x, device.y, static_cast<std::uint8_t>(text[i]), grid);
            }
        }
    }
    if (forPrint) {
        a.colour = savedColour;
        set_mix(2);
    }
}

// Sets up the state that draw_image_row carries from row to row, so it must run before the first
// row. A negative size becomes 0, which makes the rows do nothing.
void begin_image(int code, OrderReader& reader) {
    Library& lib = library();
    if (starts_at_given_point(code)) attributes().current = reader.read_point();
    lib.imageOrigin = map_point(attributes().current);
    // This word is not used, but it has to be read to get to the size behind it.
    reader.read_word();
    const PicturePoint size = reader.read_point();
    lib.imageWidth = std::max(size.x, 0);
    lib.imageHeight = std::max(size.y, 0);
    const DevicePoint device = map_size(lib.imageWidth, lib.imageHeight);
    lib.imageDeviceWidth = device.x;
    lib.imageDeviceHeight = device.y;
    lib.imageAccumulator = 0;
}

// Scales one row of bits to device pixels without gaps or overlaps, carrying the remainder of the
// height in the library and that of the width in a local. Set bits are painted as rectangles and
// clear bits leave the surface alone.
void draw_image_row(OrderReader& reader) {
    Library& lib = library();
    if (lib.imageWidth <= 0 || lib.imageHeight <= 0) return;
    int repeat = 0;
    // Shrinking drops rows evenly: 10 rows onto 4 pixels paint only rows 3, 5, 8 and 10.
    if (lib.imageDeviceHeight < lib.imageHeight) {
        lib.imageAccumulator += lib.imageDeviceHeight;
        if (lib.imageAccumulator >= lib.imageHeight) {
            lib.imageAccumulator -= lib.imageHeight;
            repeat = 1;
        }
    } else {
        // Enlarging repeats rows: 4 rows onto 10 pixels are 2, 3, 2 and 3 high.
        const int total = lib.imageAccumulator + lib.imageDeviceHeight;
        repeat = total / lib.imageHeight;
        lib.imageAccumulator = total % lib.imageHeight;
    }
    if (repeat == 0) return;
    const std::span<const std::uint8_t> bits = reader.rest();
    const Rgb colour = palette_colour(attributes().colour);
    int x = lib.imageOrigin.x;
    int accumulator = 0;
    for (int bit = 0; bit < lib.imageWidth; ++bit) {
        int columns = 0;
        if (lib.imageDeviceWidth < lib.imageWidth) {
            accumulator += lib.imageDeviceWidth;
            if (accumulator >= lib.imageWidth) {
                accumulator -= lib.imageWidth;
                columns = 1;
            }
        } else {
            const int total = accumulator + lib.imageDeviceWidth;
            columns = total / lib.imageWidth;
            accumulator = total % lib.imageWidth;
        }
        const std::size_t byte = static_cast<std::size_t>(bit / 8);
        // The leftmost pixel is bit 0x80, so pixel 10 is bit 0x20 of byte 1. Pixels past the end
        // of a short row count as clear.
        const bool set = byte < bits.size() && (bits[byte] & (0x80 >> (bit % 8))) != 0;
        if (set && columns > 0 && lib.canvas)
            lib.canvas->paint_rect(x, lib.imageOrigin.y, columns, repeat, colour);
        x += columns;
    }
    // The next row continues where this one ended.
    lib.imageOrigin.y = std::min(lib.imageOrigin.y + repeat, 32767);
}

}  // namespace graphics
