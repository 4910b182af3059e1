#include "terminal/toolbar/toolbar_buttons.h"

#include <gmock/gmock.h>

namespace vantro {
namespace {

using enum FunctionCode;

ToolbarButton Push(int image, FunctionCode command) {
    return {image, command, ButtonState::Enabled, ButtonStyle::Push};
}

ToolbarButton Grouped(int image, FunctionCode command) {
    return {image, command, ButtonState::Enabled, ButtonStyle::Check | ButtonStyle::Group};
}

TEST(ToolbarButtons, NeighboursShareAFrameLineAndSeparatorsAndHiddenButtonsTakeTheirRoom) {
    ToolbarButton hidden = Push(2, Pa2);
    hidden.state = hidden.state | ButtonState::Hidden;
    const ToolbarButton separator{0, None, ButtonState::Enabled, ButtonStyle::Separator};
    const ToolbarButton wide{12, None, ButtonState::Enabled, ButtonStyle::Separator};
    const std::vector<ToolbarButton> buttons{Push(0, Pf1), Push(1, Pf2), separator,     hidden,
                                             Push(3, Pa1), wide,         Push(4, Enter)};
    const std::vector<ButtonRect> rects = LayOutButtons(buttons, 24, 22, 29);
    EXPECT_EQ(rects[0].left, 8);
    EXPECT_EQ(rects[0].top, 3);
    EXPECT_EQ(rects[1].left, 31);
    EXPECT_EQ(rects[4].left, 31 + 23 + 8);
    EXPECT_EQ(rects[6].left, 31 + 23 + 8 + 23 + 12);
    EXPECT_EQ(rects[6].bottom, 25);

    EXPECT_EQ(HitButton(buttons, rects, 8, 3), 0);
    EXPECT_EQ(HitButton(buttons, rects, 31, 10), 0) << "the shared line belongs to the first";
    EXPECT_EQ(HitButton(buttons, rects, 33, 10), 1);
    EXPECT_EQ(HitButton(buttons, rects, 56, 10), std::nullopt) << "on the separator";
    EXPECT_EQ(HitButton(buttons, rects, 20, 2), std::nullopt) << "above the buttons";
    EXPECT_EQ(HitButton(buttons, rects, 400, 10), std::nullopt) << "beyond the last";
}

TEST(ToolbarButtons, ChecksFollowTheirStyle) {
    std::vector<ToolbarButton> buttons{Push(0, Enter), Push(1, ToggleTracing), Grouped(2, Pf1),
                                       Grouped(3, Pf2), Grouped(4, Pf3)};
    buttons[1].style = ButtonStyle::Check;

    buttons[0].state = buttons[0].state | ButtonState::Pressed;
    EXPECT_TRUE(ClickButton(buttons, 0));
    EXPECT_EQ(buttons[0].state, ButtonState::Enabled) << "a push button is only released";

    EXPECT_TRUE(ClickButton(buttons, 1));
    EXPECT_TRUE(HasAny(buttons[1].state, ButtonState::Checked));
    EXPECT_TRUE(ClickButton(buttons, 1));
    EXPECT_FALSE(HasAny(buttons[1].state, ButtonState::Checked));

    EXPECT_TRUE(ClickButton(buttons, 2));
    EXPECT_TRUE(ClickButton(buttons, 4));
    EXPECT_FALSE(HasAny(buttons[2].state, ButtonState::Checked)) << "the group has one checked button";
    EXPECT_TRUE(HasAny(buttons[4].state, ButtonState::Checked));
    EXPECT_FALSE(ClickButton(buttons, 4)) << "a checked grouped button does nothing";
    EXPECT_TRUE(HasAny(buttons[4].state, ButtonState::Checked));

    SetButtonState(buttons, 3, ButtonState::Checked, true);
    EXPECT_FALSE(HasAny(buttons[4].state, ButtonState::Checked));
    EXPECT_FALSE(HasAny(buttons[1].state, ButtonState::Checked)) << "outside the run of the group";
}

}  // namespace
}  // namespace vantro
