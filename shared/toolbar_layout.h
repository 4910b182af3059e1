// The buttons that a profile puts on the toolbar.
#pragma once

#include <array>
#include <cstdint>

#include "shared/function_code.h"
#include "shared/session_type.h"

namespace vantro {

enum class ButtonState : Byte {
    None = 0,
    Checked = 1,
    Pressed = 2,
    Enabled = 4,
    Hidden = 8,
    Indeterminate = 16
};
enum class ButtonStyle : Byte { Push = 0, Separator = 1, Check = 2, Group = 4 };

template <>
inline constexpr bool kIsBitSet<ButtonState> = true;
template <>
inline constexpr bool kIsBitSet<ButtonStyle> = true;

// A separator unless it is told otherwise.
struct ToolbarButton {
    std::int32_t image = 0;  // a separator's width
    FunctionCode command = FunctionCode::None;
    ButtonState state = ButtonState::Enabled;
    ButtonStyle style = ButtonStyle::Separator;
    std::uint16_t reserved = 0;

    bool isSeparator() const { return HasAny(style, ButtonStyle::Separator); }
    bool operator==(const ToolbarButton&) const = default;
};
static_assert(sizeof(ToolbarButton) == 12);

using ToolbarLayout = std::array<ToolbarButton, 40>;

inline constexpr int kToolbarImageCount = 84;

ToolbarLayout DefaultToolbarLayout(SessionType type);

// The number of slots in use, which leaves out trailing separators.
int TrimToolbarLayout(const ToolbarLayout& layout);

}  // namespace vantro
