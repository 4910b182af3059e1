#include "shared/key_press.h"

#include <gtest/gtest.h>

namespace vantro {
namespace {

using F = FunctionCode;

TEST(KeyPress, ResolvesThroughTheMapsAndLeavesTheRestToWindows) {
    KeyMap map;
    map.list(ShiftState::Normal).set(FindKeyName("F9"), F::DeadKey);
    const KeyContext k3270{.allowNumLockMaps = false};
    const KeyCode add = FindKeyName("Add");
    struct Case {
        KeyPress press;
        KeyContext context;
        F expected;
    } cases[] = {
        {{.key = add}, k3270, F::Pa2},
        {{.key = add, .numLockOn = true}, k3270, F::None},
        {{.key = add, .numLockOn = true}, {.allowNumLockMaps = true}, F::Pa2},
        {{.key = add, .numLockOn = true}, {.terminal = SessionType::TerminalTelnet}, F::NumPadPlus},
        {{.key = FindKeyName("F9")}, k3270, F::None},
        {{.key = kAltKey, .alt = true}, k3270, F::None},
        {{.key = 'Q'}, k3270, F::None},
        {{.key = 'Q', .ctrl = true}, k3270, CommandCode(MenuCommandId::Exit)},
        {{.key = 'T', .ctrl = true, .shift = true}, k3270, F::ToggleTracing},
        {{.key = 'A', .alt = true, .ctrl = true},
         {.aplKeyboard = true},
         LookupFunctionName({}, "A-Underbar")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResolveKeyPress(map, c.context, c.press), c.expected) << c.press.key;
    }
}

TEST(KeyPress, StepsToTheNextOccupiedSlotAndWraps) {
    const auto occupied = [](int slot) { return slot == 0 || slot == 3 || slot == 7; };
    EXPECT_EQ(StepSessionSlot(3, 1, 26, occupied), 7);
    EXPECT_EQ(StepSessionSlot(7, 1, 26, occupied), 0);
    EXPECT_EQ(StepSessionSlot(0, -1, 26, occupied), 7);
    EXPECT_EQ(StepSessionSlot(3, 1, 26, [](int slot) { return slot == 3; }), std::nullopt);
    EXPECT_EQ(StepSessionSlot(0, 1, 1, occupied), std::nullopt);
}

}  // namespace
}  // namespace vantro
