// Host screens for tests of the 3270 keyboard and the screen routines, written as the host writes them.
#pragma once

#include <initializer_list>
#include <string_view>

#include "engine/session.h"
#include "shared/bytes.h"

namespace vantro::test {

// Host attribute bytes.
namespace host {
inline constexpr Byte kInput = 0x40;
inline constexpr Byte kNumericInput = 0x50;
inline constexpr Byte kHiddenInput = 0x4C;
inline constexpr Byte kDetectableInput = 0xC8;
inline constexpr Byte kProtected = 0x60;
inline constexpr Byte kAutoSkip = 0xF0;
inline constexpr Byte kDetectableProtected = 0xE8;
}  // namespace host

struct HostField {
    int position;  // of the attribute
    Byte attribute;
    std::string_view text = {};
};

// Set Buffer Address to the position.
Bytes Sba(int position);

// An Erase/Write that restores the keyboard, starts the fields at their positions with their text and
// inserts the cursor.
void WriteScreen(Session& session, std::initializer_list<HostField> fields, int cursor);

// The characters of the screen from the position, as text; nulls read as blanks.
std::string TextAt(const Session& session, int position, int length);

}  // namespace vantro::test
