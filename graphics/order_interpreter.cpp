// Splits the drawing orders of a draw into orders, carries an order cut off at the end of one draw over to
// the next draw of the same session, and dispatches each complete order through the order table.
#include <algorithm>
#include <array>

#include "graphics/order_reader.h"

namespace graphics {
namespace {

// Long orders have a length byte and that many operands, TwoByte orders one operand and no length.
// None marks a code without an entry, which is skipped as a single byte.
enum class OrderForm : std::uint8_t { None, Long, TwoByte };
using OrderHandler = void (*)(int code, OrderReader& reader);

// The defaults matter: a code that the table leaves out has no handler, and interpret_orders tests
// the form before it calls one.
struct OrderEntry {
    OrderForm form = OrderForm::None;
    OrderHandler handler = nullptr;
};

// The order is still collected in full before this runs, so its operands are not mistaken for
// order codes.
void ignore_order(int, OrderReader&) {}

void set_pattern(int, OrderReader& r) {
    set_pattern_symbol(r.read_byte());
}
void set_colour(int, OrderReader& r) {
    set_color(r.read_byte());
}
void set_order_mix(int, OrderReader& r) {
    set_mix(r.read_byte());
}
void set_order_background_mix(int, OrderReader& r) {
    set_background_mix(r.read_byte());
}

// Types 0 to 8 pass unchanged; 9 and above become 7.
int clamp_line_type(int type) {
    return type > 8 ? 7 : type;
}

// The byte counts as signed: 0 and 1 give 1, 2 to 127 give 2, and 0x80 to 0xFF are negative and
// give 1.
int line_width_of(int byte) {
    const int value = static_cast<std::int8_t>(byte);
    return value < 2 ? 1 : 2;
}

void set_order_line_type(int, OrderReader& r) {
    set_line_type(clamp_line_type(r.read_byte()));
}
void set_order_line_width(int, OrderReader& r) {
    set_line_width(line_width_of(r.read_byte()));
}
void set_order_marker(int, OrderReader& r) {
    set_marker_symbol(r.read_byte());
}

// 0 and 1 are used as they are; higher values are local identifiers that are looked up among the
// symbol stores.
int character_set_of(int value) {
    if (value <= 1) return value;
    return store_for_lcid(value);
}

void set_character_set(int, OrderReader& r) {
    const int value = r.read_byte();
    drawing_row().attributes.characterSet =
        value == 0 ? library().defaults.characterSet : character_set_of(value);
}

void set_character_precision(int, OrderReader& r) {
    const int value = r.read_byte();
    drawing_row().attributes.precision = value == 0 ? library().defaults.precision : value;
}

// Turns the order's codes into the internal ones: 2 becomes 3, 3 becomes 1, 4 becomes 2, and the
// rest become 0.
int direction_of(int value) {
    switch (value) {
        case 2: return 3;
        case 3: return 1;
        case 4: return 2;
        default: return 0;
    }
}

// The default is already in the internal form, since set_class_two_default converts it when it is
// stored; only an explicit value is converted here.
void set_character_direction(int, OrderReader& r) {
    const int value = r.read_byte();
    drawing_row().attributes.direction = value == 0 ? library().defaults.direction : direction_of(value);
}

void begin_area_order(int, OrderReader& r) {
    begin_area(r.read_byte());
}
void end_area_order(int, OrderReader&) {
    end_area();
}

// The bytes left over tell the form: after the whole size, four or more hold fractions as words,
// which are halved (1000 is kept as 500), and two or three hold them as signed bytes. fractionKind
// records which scale applies; with fewer bytes the fractions stay as CharacterBox sets them.
CharacterBox read_character_box(OrderReader& r) {
    const PicturePoint size = r.read_point();
    CharacterBox box{size.x, size.y};
    if (r.remaining() >= 4) {
        const PicturePoint fraction = r.read_point();
        box.fractionWidth = fraction.x / 2;
        box.fractionHeight = fraction.y / 2;
        box.fractionKind = 2;
    } else if (r.remaining() >= 2) {
        box.fractionWidth = r.read_signed_byte();
        box.fractionHeight = r.read_signed_byte();
        box.fractionKind = 1;
    }
    return box;
}

void set_character_cell(int, OrderReader& r) {
    drawing_row().attributes.box = read_character_box(r);
}

// Takes the position only when the first byte is 0x80 and the third is 4. Leaving early does not
// upset the next order, because the reader covers this order's operands alone.
void segment_characteristics(int, OrderReader& r) {
    if (r.read_byte() != 0x80) return;
    r.read_byte();
    if (r.read_byte() == 4) {
        // Separate statements fix the order of the reads; x comes first in the data.
        const int x = r.read_word();
        const int y = r.read_word();
        drawing_row().attributes.segmentPosition = {x, y};
    }
}

void set_current_position(int, OrderReader& r) {
    drawing_row().attributes.current = r.read_point();
}

// Each word is narrowed to a signed 16-bit value, so 0xFFFF becomes -1.
std::array<std::int16_t, 4> read_arc_parameters(OrderReader& r) {
    std::array<std::int16_t, 4> arc{};
    for (std::int16_t& value : arc) value = static_cast<std::int16_t>(r.read_word());
    return arc;
}

void set_arc_parameters(int, OrderReader& r) {
    drawing_row().attributes.arc = read_arc_parameters(r);
}

// The matrix is read so that the rest of the order stays in step; no drawing uses it.
void set_transform(int, OrderReader& r) {
    r.skip(2);
    const int mask = (r.read_byte() << 8) | r.read_byte();
    // One word follows for each set bit, highest bit first; the loop also ends when the operands
    // run out.
    for (int bit = 15; bit >= 0 && r.remaining() >= 2; --bit) {
        if (mask & (1 << bit)) r.read_word();
    }
}

void set_extended_colour(int, OrderReader& r) {
    // The type is read in its own statement because the language does not fix the order in which
    // call arguments are evaluated.
    const int type = r.read_byte();
    set_color(extended_colour(type, r.read_byte()));
}

// An angle of 0, 0 asks for the default; one zero coordinate alone is a real angle.
void set_character_angle(int, OrderReader& r) {
    const PicturePoint angle = r.read_point();
    drawing_row().attributes.angle = angle.x == 0 && angle.y == 0 ? library().defaults.angle : angle;
}

void set_character_shear(int, OrderReader& r) {
    const PicturePoint shear = r.read_point();
    drawing_row().attributes.shear = shear.x == 0 && shear.y == 0 ? library().defaults.shear : shear;
}

void set_marker_cell_order(int, OrderReader& r) {
    const PicturePoint size = r.read_point();
    set_marker_cell(size.x, size.y);
}

void set_translation(int, OrderReader& r) {
    drawing_row().attributes.translation = r.read_point();
    r.read_long();
}

// A begin inside an open segment keeps the attributes as they are, so a continued segment goes on
// with its colours and position. The open flag lives in the session row and therefore outlasts the
// draw.
void begin_segment(int, OrderReader& r) {
    r.read_long();
    DrawingAttributes& attributes = drawing_row().attributes;
    if (attributes.segmentOpen) return;
    // Comes before the assignments below, which must have the last word on the attributes they
    // set.
    reset_segment_attributes(attributes);
    attributes.colourNumber = 0;
    attributes.colour = colour_number_to_palette(0);
    attributes.penColour = attributes.colour;
    attributes.patternSymbol = 16;
    attributes.pattern = 0;
    attributes.lineType = 0;
    attributes.lineWidth = 1;
    const PicturePoint position = library().defaults.position;
    attributes.current = position;
    attributes.segmentPosition = position;
    attributes.translation = position;
    attributes.segmentOpen = true;
}

// Changes no attribute; the next begin_segment does the resetting once the flag is clear.
void end_segment(int, OrderReader&) {
    drawing_row().attributes.segmentOpen = false;
}

void end_image(int, OrderReader&) {}
void image_data(int, OrderReader& r) {
    draw_image_row(r);
}

// The long form (0x27) carries a word for every flag bit set; the short form (0x32) only for the four
// window bits.
void set_viewing_window(OrderReader& r, bool longForm) {
    r.read_byte();
    const int flags = r.read_byte();
    const int carried = longForm ? 0xFF : 0x3C;
    std::array<int, 8> words{};
    // Bit 7 belongs to words[0] and bit 0 to words[7], so the window bits 5 to 2 fill words[2] to
    // words[5]. With flags 0xFC the long form reads six words and the short form four; a bit
    // without a word leaves 0.
    for (int bit = 7; bit >= 0; --bit) {
        if (flags & carried & (1 << bit)) words[7 - bit] = r.read_word();
    }
    // The window changes only when all four limits are given; a partial set is read and dropped.
    if ((flags & 0x3C) != 0x3C) return;
    Transformation& t = library().transform;
    t.windowXLow = words[2];
    t.windowXHigh = words[3];
    t.windowYLow = words[4];
    t.windowYHigh = words[5];
    recompute_transformation();
    // Multiplies before dividing to lose less in whole numbers: limits of 800 and 400 give a
    // default box of 800 * 2 / 80 = 20 by 400 * 2 / 32 = 25.
    if (longForm) library().defaults.box = CharacterBox{words[3] * 2 / 80, words[5] * 2 / 32};
}

// Most codes store a value that later orders fall back on. Some act at once: 0x0E, 0x27 and 0x32
// change the shared transformation, 0x30 the colour of the drawing row, 0x37 the marker cell, and
// 0x3A the current direction as well as the default.
void set_class_two_default(int code, OrderReader& r) {
    Defaults& defaults = library().defaults;
    switch (code) {
        case 0x0C: defaults.mix = r.read_byte(); break;
        case 0x0D: defaults.backgroundMix = r.read_byte(); break;
        // Fractional coordinates switch the mapping to reals; the orders that follow are still drawn.
        case 0x0E: library().transform.fractional = r.read_byte() == 0x80; break;
        case 0x18: defaults.lineType = r.read_byte(); break;
        case 0x19: defaults.lineWidth = line_width_of(r.read_byte()); break;
        case 0x22: defaults.arc = read_arc_parameters(r); break;
        case 0x26: {
            const int type = r.read_byte();
            defaults.colour = extended_colour(type, r.read_byte());
            break;
        }
        case 0x27: set_viewing_window(r, true); break;
        case 0x28: defaults.patternSymbol = r.read_byte(); break;
        case 0x29: defaults.marker = r.read_byte(); break;
        case 0x30: {
            const int type = r.read_byte();
            drawing_row().attributes.colour = colour_number_to_palette(extended_colour(type, r.read_byte()));
            break;
        }
        case 0x32: set_viewing_window(r, false); break;
        case 0x33: defaults.box = read_character_box(r); break;
        case 0x34: defaults.angle = r.read_point(); break;
        case 0x35: defaults.shear = r.read_point(); break;
        case 0x37: set_marker_cell_order(code, r); break;
        case 0x38: defaults.characterSet = r.read_byte(); break;
        case 0x39: defaults.precision = r.read_byte(); break;
        case 0x3A:
            defaults.direction = direction_of(r.read_byte());
            drawing_row().attributes.direction = defaults.direction;
            break;
        default: break;
    }
}

// Loads in two steps: first the 11 header bytes with a word made from them, then the remaining
// bytes with 0xFF. With header[7] = 0x02 and header[10] = 0xF3 the store is 3 and the word 0x0203,
// or 0x4203 when the store is to be emptied first. Fewer than 11 bytes load nothing.
void load_symbols_from_orders(OrderReader& r, bool emptyFirst) {
    const std::span<const std::uint8_t> rest = r.rest();
    if (rest.size() < 11) return;
    const std::span<const std::uint8_t> header = rest.first(11);
    const int store = header[10] & 0x0F;
    std::uint32_t loadWord = (static_cast<std::uint32_t>(header[7]) << 8) | static_cast<std::uint32_t>(store);
    if (emptyFirst) loadWord |= 0x4000;
    const int session = library().drawingSession;
    load_symbols(session, loadWord, header);
    load_symbols(session, 0xFF, rest.subspan(11));
}

// Kind and code together choose the default. The position stored under kind 0x80, code 1 is where
// begin_segment starts the next segment; pairs not handled here are ignored.
void set_default(int, OrderReader& r) {
    const int kind = r.read_byte();
    const int code = r.read_byte();
    switch (kind) {
        case 2: set_class_two_default(code, r); break;
        case 3:
            if (code == 1 || code == 3) load_symbols_from_orders(r, code == 3);
            break;
        case 0x80:
            if (code == 1) {
                const int x = r.read_word();
                const int y = r.read_word();
                library().defaults.position = {x, y};
            }
            break;
        default: break;
    }
}

// Built during compilation, so a code outside 0 to 255 in a list fails to compile. These are codes
// of top-level orders; set_class_two_default numbers its own, which is why 0x27 is ignored here
// but sets a window there.
constexpr std::array<OrderEntry, 256> make_order_table() {
    std::array<OrderEntry, 256> table{};
    auto set = [&table](std::initializer_list<int> codes, OrderForm form, OrderHandler handler) {
        for (int code : codes) table[static_cast<std::size_t>(code)] = {form, handler};
    };
    const OrderForm L = OrderForm::Long;
    const OrderForm T = OrderForm::TwoByte;
    set({0x01, 0x07, 0x27, 0x61, 0x67, 0x10, 0x50, 0x11, 0x51, 0x23, 0x43, 0x31, 0x36, 0x76, 0x41, 0x72,
         0x73},
        L, ignore_order);
    set({0x08, 0x3B, 0x3C, 0x3E, 0x3F}, T, ignore_order);
    set({0x02}, L, set_default);
    set({0x03, 0x33}, L, set_character_cell);
    set({0x04}, L, segment_characteristics);
    set({0x09, 0x28}, T, set_pattern);
    set({0x0A, 0x4A}, T, set_colour);
    set({0x0C, 0x4C}, T, set_order_mix);
    set({0x0D, 0x4D}, T, set_order_background_mix);
    set({0x18, 0x58}, T, set_order_line_type);
    set({0x19, 0x59}, T, set_order_line_width);
    set({0x21}, L, set_current_position);
    set({0x22, 0x62}, L, set_arc_parameters);
    set({0x24, 0x64}, L, set_transform);
    set({0x26, 0x66}, L, set_extended_colour);
    set({0x29, 0x69}, T, set_order_marker);
    set({0x34, 0x74}, L, set_character_angle);
    set({0x35, 0x75}, L, set_character_shear);
    set({0x37, 0x77}, L, set_marker_cell_order);
    set({0x38, 0x78}, T, set_character_set);
    set({0x39, 0x79}, T, set_character_precision);
    set({0x3A, 0x7A}, T, set_character_direction);
    set({0x53}, L, set_translation);
    set({0x60}, L, end_area_order);
    set({0x68}, T, begin_area_order);
    set({0x70}, L, begin_segment);
    set({0x71}, L, end_segment);
    set({0x81, 0xC1}, L, draw_line);
    set({0x82, 0xC2}, L, draw_markers);
    set({0x83, 0xC3}, L, draw_character_string);
    set({0x85, 0xC5}, L, draw_fillet);
    set({0x86, 0xC6}, L, draw_arc);
    set({0x87, 0xC7}, L, draw_full_arc);
    set({0x91, 0xD1}, L, begin_image);
    set({0x92}, L, image_data);
    set({0x93}, L, end_image);
    set({0xA1, 0xE1}, L, draw_relative_line);
    return table;
}

constexpr std::array<OrderEntry, 256> kOrderTable = make_order_table();

// The input of one draw call.
class OrderInput {
public:
    // Holds a view only: the caller's bytes must outlive the object.
    explicit OrderInput(std::span<const std::uint8_t> data) : data_(data) {}
    bool ended() const { return ended_; }
    void clear_end() { ended_ = false; }
    // Returns 0 at the end, which is also a valid byte, so callers must ask ended() before they
    // use the result.
    int fetch() {
        if (at_ >= data_.size()) {
            ended_ = true;
            return 0;
        }
        return data_[at_++];
    }

private:
    std::span<const std::uint8_t> data_;
    std::size_t at_ = 0;
    bool ended_ = false;
};

// Collects the rest of the order into the carry-over; false when the input ends first.
bool complete_order(GraphicsSessionRow& row, OrderForm form, int code, OrderInput& input) {
    // Can stop at any byte and go on in the next draw, since all progress is in the row: collected
    // counts the bytes stored, pending those still due. A long order with length 8 cut after three
    // operands leaves collected = 5 and pending = 5; the next five bytes finish it at 10.
    if (row.collected == 0) {
        row.carryOver[0] = static_cast<std::uint8_t>(code);
        row.collected = 1;
    }
    if (form == OrderForm::TwoByte) {
        // Setting this again after a cut is harmless, as the one operand is still due.
        if (row.collected < 2) row.pending = 1;
    } else if (row.collected == 1) {
        // The length can itself be the missing byte. collected then stays 1, so the next draw
        // begins by reading it.
        const int length = input.fetch();
        if (input.ended()) {
            row.pending = 0;
            return false;
        }
        row.carryOver[1] = static_cast<std::uint8_t>(length);
        row.collected = 2;
        row.pending = length;
    }
    // A length of 0 skips the loop and completes the order with no operands. At most 255 operands
    // follow the code and length, so carryOver needs room for 257 bytes.
    while (row.pending > 0) {
        const int byte = input.fetch();
        if (input.ended()) return false;
        row.carryOver[static_cast<std::size_t>(row.collected++)] = static_cast<std::uint8_t>(byte);
        --row.pending;
    }
    return true;
}

}  // namespace

// The session must be in range and must already be the drawing session, because the handlers reach
// their row through drawing_row().
void interpret_orders(int session, std::span<const std::uint8_t> data) {
    GraphicsSessionRow& row = library().rows[static_cast<std::size_t>(session)];
    OrderInput input(data);
    for (;;) {
        input.clear_end();
        // With an order carried over, the code comes from the row and no input is used up;
        // complete_order then resumes where it stopped.
        const int code = row.collected == 0 ? input.fetch() : row.carryOver[0];
        // Input that ends between two orders leaves nothing to carry over.
        if (input.ended()) return;
        const OrderEntry& entry = kOrderTable[static_cast<std::size_t>(code)];
        if (entry.form != OrderForm::None) {
            if (!complete_order(row, entry.form, code, input)) return;
            // Skips the code and, in the long form, the length, so that handlers see operands
            // only. A handler that reads too little cannot shift the next order, whose start was
            // fixed by collecting this one.
            const std::size_t start = entry.form == OrderForm::Long ? 2 : 1;
            OrderReader reader(std::span<const std::uint8_t>(row.carryOver)
                                   .subspan(start, static_cast<std::size_t>(row.collected) - start));
            entry.handler(code, reader);
        }
        // Cleared only once the order is done; the return above keeps both counts for the next
        // draw.
        row.collected = 0;
        row.pending = 0;
    }
}

}  // namespace graphics
