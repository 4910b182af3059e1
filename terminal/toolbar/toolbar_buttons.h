// Where the toolbar's buttons lie, and what a click on one does to its state: plain functions of the
// buttons, so the window procedure only draws and asks.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "shared/toolbar_layout.h"

namespace vantro {

struct ButtonRect {
    int left, top, right, bottom;
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

inline constexpr int kToolbarFirstX = 8;
inline constexpr int kDefaultSeparatorWidth = 8;

// The place of every button, in order; hidden buttons and separators get an empty rectangle. Buttons are
// centred in the bar, and neighbours share their frame line.
std::vector<ButtonRect> LayOutButtons(std::span<const ToolbarButton> buttons, int buttonWidth,
                                      int buttonHeight, int barHeight);
// The button under the point; never a separator or a hidden button.
std::optional<int> HitButton(std::span<const ToolbarButton> buttons, std::span<const ButtonRect> rects, int x,
                             int y);

// Sets or clears a state bit. Checking a button of a group unchecks the rest of its run of grouped check
// buttons.
void SetButtonState(std::vector<ToolbarButton>& buttons, int index, ButtonState bit, bool on);
// A click released on an enabled button: false when it does nothing, which is a grouped button that was
// already checked.
bool ClickButton(std::vector<ToolbarButton>& buttons, int index);

}  // namespace vantro
