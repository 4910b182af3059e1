#include "terminal/toolbar/toolbar_buttons.h"

namespace vantro {
namespace {

bool IsGrouped(const ToolbarButton& button) {
    return HasAny(button.style, ButtonStyle::Group) && HasAny(button.style, ButtonStyle::Check);
}

void Change(ToolbarButton& button, ButtonState bit, bool on) {
    button.state = on ? button.state | bit : button.state & ~bit;
}

}  // namespace

std::vector<ButtonRect> LayOutButtons(std::span<const ToolbarButton> buttons, int buttonWidth,
                                      int buttonHeight, int barHeight) {
    std::vector<ButtonRect> rects;
    rects.reserve(buttons.size());
    const int top = (barHeight - buttonHeight) / 2;
    int x = kToolbarFirstX;
    for (const ToolbarButton& button : buttons) {
        if (HasAny(button.state, ButtonState::Hidden)) {
            rects.push_back({x, top, x, top});
        } else if (button.isSeparator()) {
            rects.push_back({x, top, x, top});
            x += button.image > 0 ? button.image : kDefaultSeparatorWidth;
        } else {
            rects.push_back({x, top, x + buttonWidth, top + buttonHeight});
            x += buttonWidth - 1;
        }
    }
    return rects;
}

std::optional<int> HitButton(std::span<const ToolbarButton> buttons, std::span<const ButtonRect> rects, int x,
                             int y) {
    for (std::size_t i = 0; i < buttons.size() && i < rects.size(); ++i) {
        if (!buttons[i].isSeparator() && rects[i].contains(x, y)) return static_cast<int>(i);
    }
    return std::nullopt;
}

void SetButtonState(std::vector<ToolbarButton>& buttons, int index, ButtonState bit, bool on) {
    if (index < 0 || index >= static_cast<int>(buttons.size())) return;
    Change(buttons[index], bit, on);
    if (bit != ButtonState::Checked || !on || !IsGrouped(buttons[index])) return;
    for (int i = index - 1; i >= 0 && IsGrouped(buttons[i]); --i)
        Change(buttons[i], ButtonState::Checked, false);
    for (int i = index + 1; i < static_cast<int>(buttons.size()) && IsGrouped(buttons[i]); ++i)
        Change(buttons[i], ButtonState::Checked, false);
}

bool ClickButton(std::vector<ToolbarButton>& buttons, int index) {
    ToolbarButton& button = buttons[index];
    Change(button, ButtonState::Pressed, false);
    if (!HasAny(button.style, ButtonStyle::Check)) return true;
    const bool checked = HasAny(button.state, ButtonState::Checked);
    if (IsGrouped(button)) {
        if (checked) return false;
        SetButtonState(buttons, index, ButtonState::Checked, true);
        return true;
    }
    Change(button, ButtonState::Checked, !checked);
    return true;
}

}  // namespace vantro
