// What a key pressed in a session window means: the function it runs, or nothing when Windows should
// have it and make a character of it.
#pragma once

#include <functional>
#include <optional>

#include "shared/key_map.h"

namespace vantro {

inline constexpr KeyCode kAltKey = 18;
inline constexpr KeyCode kNumLockKey = 144;

struct KeyPress {
    KeyCode key;
    bool alt = false;
    bool ctrl = false;
    bool shift = false;
    bool numLockOn = false;
};

struct KeyContext {
    TerminalClass terminal = SessionType::Terminal3270;
    bool aplKeyboard = false;
    // "Allow NumLock Maps": with it off, the keypad's operator keys type their characters while NumLock
    // is on in 3270 and 5250 sessions.
    bool allowNumLockMaps = true;
};

// Alt held counts as Alt, whatever else is held.
ShiftState ShiftStateOf(const KeyPress& press);

// None leaves the key to Windows: an unbound key, the Alt key itself, and a key bound to Dead-Key.
FunctionCode ResolveKeyPress(const KeyMap& map, const KeyContext& context, const KeyPress& press);

// The slot that Prev-Session (step -1) or Next-Session (step 1) activates: the first occupied one in
// that direction, wrapping at the number of slots. Nothing when no other slot is occupied.
std::optional<int> StepSessionSlot(int from, int step, int slots, const std::function<bool(int)>& occupied);

}  // namespace vantro
