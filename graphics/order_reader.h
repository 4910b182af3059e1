// The bounded reader over one collected order: every value is taken only while its bytes remain.
#pragma once

#include <cstdint>
#include <span>

#include "graphics/state.h"

namespace graphics {

// A drawing order comes in two forms, whose codes differ in one bit: with it the order starts at a point
// of its own, the first of its parameters; without it, at the current position.
inline constexpr int kGivenStartBit = 0x40;
inline bool starts_at_given_point(int code) {
    return (code & kGivenStartBit) != 0;
}

class OrderReader {
public:
    explicit OrderReader(std::span<const std::uint8_t> parameters) : parameters_(parameters) {}

    std::size_t remaining() const { return parameters_.size() - at_; }

    int read_byte() { return remaining() >= 1 ? parameters_[at_++] : 0; }
    int read_signed_byte() { return static_cast<std::int8_t>(read_byte()); }

    // A short word keeps the reader's previous value.
    int read_word() {
        if (remaining() >= 2) {
            lastWord_ = static_cast<std::int16_t>((parameters_[at_] << 8) | parameters_[at_ + 1]);
            at_ += 2;
        }
        return lastWord_;
    }

    PicturePoint read_point() {
        if (remaining() < 4) return {};
        const int x = read_word();
        const int y = read_word();
        return {x, y};
    }

    std::uint32_t read_long() {
        if (remaining() < 4) return 0;
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value = (value << 8) | parameters_[at_++];
        return value;
    }

    void skip(std::size_t count) { at_ += count < remaining() ? count : remaining(); }
    std::span<const std::uint8_t> rest() const { return parameters_.subspan(at_); }

private:
    std::span<const std::uint8_t> parameters_;
    std::size_t at_ = 0;
    int lastWord_ = 0;
};

// Order handlers of the primitives.
void draw_line(int code, OrderReader& reader);
void draw_relative_line(int code, OrderReader& reader);
void draw_markers(int code, OrderReader& reader);
void draw_arc(int code, OrderReader& reader);
void draw_full_arc(int code, OrderReader& reader);
void draw_fillet(int code, OrderReader& reader);
void begin_area(int flags);
void end_area();
void draw_character_string(int code, OrderReader& reader);
void begin_image(int code, OrderReader& reader);
void draw_image_row(OrderReader& reader);

}  // namespace graphics
