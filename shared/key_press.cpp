#include "shared/key_press.h"

namespace vantro {
namespace {

constexpr KeyCode kKeypadOperators[] = {111, 106, 109, 107};  // divide, multiply, subtract, add

bool IsKeypadOperator(KeyCode key) {
    for (const KeyCode operatorKey : kKeypadOperators) {
        if (key == operatorKey) return true;
    }
    return false;
}

}  // namespace

ShiftState ShiftStateOf(const KeyPress& press) {
    if (press.alt) return ShiftState::Alt;
    if (press.ctrl) return press.shift ? ShiftState::ShiftCtrl : ShiftState::Ctrl;
    return press.shift ? ShiftState::Shift : ShiftState::Normal;
}

FunctionCode ResolveKeyPress(const KeyMap& map, const KeyContext& context, const KeyPress& press) {
    if (press.key == kAltKey) return FunctionCode::None;
    const bool blockMode = HasAny(context.terminal, kBlockModeTypes);
    if (press.numLockOn && !context.allowNumLockMaps && blockMode && IsKeypadOperator(press.key)) {
        return FunctionCode::None;
    }
    const FunctionCode code =
        ResolveKey(map, context.terminal, context.aplKeyboard, press.key, ShiftStateOf(press));
    return code == FunctionCode::DeadKey ? FunctionCode::None : code;
}

std::optional<int> StepSessionSlot(int from, int step, int slots, const std::function<bool(int)>& occupied) {
    if (slots <= 0) return std::nullopt;
    int slot = from;
    for (int tries = 1; tries < slots; ++tries) {
        slot = ((slot + step) % slots + slots) % slots;
        if (occupied(slot)) return slot;
    }
    return std::nullopt;
}

}  // namespace vantro
