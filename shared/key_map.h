// Keys and what they are bound to: key codes and their names, the built-in maps of each kind of
// terminal, a session's own bindings in five shift states, and their settings-file section.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shared/function_code.h"
#include "shared/key_functions.h"

namespace vantro {

// A Windows virtual-key code, plus 256 for the enhanced copies of Enter and the cursor block. The Ctrl
// keys pressed and released alone, and Print Screen, have codes of their own.
using KeyCode = int;

inline constexpr KeyCode kEnhancedKeyOffset = 256;
inline constexpr KeyCode kLeftCtrlAlone = 303;
inline constexpr KeyCode kRightCtrlAlone = 304;
inline constexpr KeyCode kPrintScreenKey = 42;

KeyCode ExtendedKeyCode(int virtualKey);

struct KeyNameRow {
    const char* name;
    KeyCode key;
};

std::span<const KeyNameRow> KeyNameTable();
// Nothing for a key without a name.
std::optional<std::string> GetKeyName(KeyCode key);
// 0, which no key produces, for an unknown name. Names are compared without regard to case.
KeyCode FindKeyName(std::string_view name);

enum class ShiftState { Normal, Shift, Ctrl, ShiftCtrl, Alt };
inline constexpr int kShiftStateCount = 5;

struct KeyBinding {
    KeyCode key;
    FunctionCode code;
};

// The bindings of one shift state, in the order they were made; a key occurs once.
class KeyMapList {
public:
    void set(KeyCode key, FunctionCode code);
    void remove(KeyCode key);
    void clear() { bindings_.clear(); }
    std::optional<FunctionCode> find(KeyCode key) const;
    std::span<const KeyBinding> bindings() const { return bindings_; }

private:
    std::vector<KeyBinding> bindings_;
};

// The built-in maps that stand behind every session's own.
enum class BuiltInKeyMap { Map3270, Map5250, MapVt, MapAla, MapApl };

struct DefaultKeyRow {
    KeyCode key;
    ShiftState shift;
    FunctionCode code;
};

std::span<const DefaultKeyRow> DefaultKeyMap(BuiltInKeyMap map);
BuiltInKeyMap ClassKeyMap(TerminalClass terminal);
std::optional<FunctionCode> LookupDefaultKey(BuiltInKeyMap map, KeyCode key, ShiftState shift);

// A session's bindings in the five shift states. The ALA key map falls back on the built-in ALA map,
// the key map on that of the session's class.
struct KeyMap {
    explicit KeyMap(bool alaDefault = false) : alaDefault(alaDefault) {}

    KeyMapList& list(ShiftState state) { return lists[static_cast<std::size_t>(state)]; }
    const KeyMapList& list(ShiftState state) const { return lists[static_cast<std::size_t>(state)]; }
    void clear();

    std::array<KeyMapList, kShiftStateCount> lists;
    bool alaDefault;
};

// The key's own binding in the map, else the built-in one; None when neither binds it. With the APL
// keyboard on, the APL map overrides what was found unless that toggles the APL keyboard.
FunctionCode ResolveKey(const KeyMap& map, TerminalClass terminal, bool aplKeyboard, KeyCode key,
                        ShiftState shift);

// "%s.%sKey": the keyboard profile and the class word ("", "VT" or "5250").
std::string KeyMapSectionName(std::string_view keyboardProfile, TerminalClass terminal);
const char* TerminalClassWord(TerminalClass terminal);

using SettingsPairs = std::vector<std::pair<std::string, std::string>>;

// All that the section holds for the map: the five counts, also when 0, and each binding.
SettingsPairs FormatKeyMapSection(const KeyMap& map, TerminalClass terminal);
// Replaces the map's bindings by those of the section; `read` gives a key's value or nothing.
void ParseKeyMapSection(KeyMap& map, TerminalClass terminal,
                        const std::function<std::optional<std::string>(const std::string&)>& read);

}  // namespace vantro
