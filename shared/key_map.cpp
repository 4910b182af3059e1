#include "shared/key_map.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>

#include "shared/text.h"

namespace vantro {
namespace {

using F = FunctionCode;
using M = MenuCommandId;
using S = ShiftState;

constexpr KeyNameRow kKeyNames[] = {
    {"F1", 112},
    {"F2", 113},
    {"F3", 114},
    {"F4", 115},
    {"F5", 116},
    {"F6", 117},
    {"F7", 118},
    {"F8", 119},
    {"F9", 120},
    {"F10", 121},
    {"F11", 122},
    {"F12", 123},
    {"F13", 124},
    {"F14", 125},
    {"F15", 126},
    {"F16", 127},
    {"F17", 128},
    {"F18", 129},
    {"F19", 130},
    {"F20", 131},
    {"F21", 132},
    {"F22", 133},
    {"F23", 134},
    {"F24", 135},
    {"A", 'A'},
    {"B", 'B'},
    {"C", 'C'},
    {"D", 'D'},
    {"E", 'E'},
    {"F", 'F'},
    {"G", 'G'},
    {"H", 'H'},
    {"I", 'I'},
    {"J", 'J'},
    {"K", 'K'},
    {"L", 'L'},
    {"M", 'M'},
    {"N", 'N'},
    {"O", 'O'},
    {"P", 'P'},
    {"Q", 'Q'},
    {"R", 'R'},
    {"S", 'S'},
    {"T", 'T'},
    {"U", 'U'},
    {"V", 'V'},
    {"W", 'W'},
    {"X", 'X'},
    {"Y", 'Y'},
    {"Z", 'Z'},
    {"0", '0'},
    {"1", '1'},
    {"2", '2'},
    {"3", '3'},
    {"4", '4'},
    {"5", '5'},
    {"6", '6'},
    {"7", '7'},
    {"8", '8'},
    {"9", '9'},
    {"Escape", 27},
    {"Scroll-Lock", 145},
    {"Pause", 19},
    {"BackQuote", 192},
    {"Minus(-)", 189},
    {"Equal(=)", 187},
    {"Backspace", 8},
    {"Tab", 9},
    {"[", 219},
    {"]", 221},
    {"Backslash", 220},
    {"Semicolon", 186},
    {"Quote", 222},
    {"Enter", 13},
    {"Comma", 188},
    {"Period", 190},
    {"Slash", 191},
    {"Space-Bar", 32},
    {"Insert", 45},
    {"Delete", 46},
    {"Home", 36},
    {"End", 35},
    {"Page-Up", 33},
    {"Page-Dn", 34},
    {"Left-Arrow", 37},
    {"Right-Arrow", 39},
    {"Up-Arrow", 38},
    {"Down-Arrow", 40},
    {"Multiply", 106},
    {"Divide", 111},
    {"Subtract", 109},
    {"Add", 107},
    {"Clear", 12},
    {"NumLock", 144},
    {"Enh-Insert", 301},
    {"Enh-Delete", 302},
    {"Enh-Home", 292},
    {"Enh-End", 291},
    {"Enh-Page-Up", 289},
    {"Enh-Page-Dn", 290},
    {"Enh-Left-Arrow", 293},
    {"Enh-Right-Arrow", 295},
    {"Enh-Up-Arrow", 294},
    {"Enh-Down-Arrow", 296},
    {"Keypad-Enter", 269},
    {"Keypad-Decimal", 110},
    {"Numpad-0", 96},
    {"Numpad-1", 97},
    {"Numpad-2", 98},
    {"Numpad-3", 99},
    {"Numpad-4", 100},
    {"Numpad-5", 101},
    {"Numpad-6", 102},
    {"Numpad-7", 103},
    {"Numpad-8", 104},
    {"Numpad-9", 105},
    {"Left-Ctrl", kLeftCtrlAlone},
    {"Right-Ctrl", kRightCtrlAlone},
    {"Print-Screen", kPrintScreenKey},
};

constexpr const char* kShiftStateNames[kShiftStateCount] = {"Normal", "Shift", "Ctrl", "ShiftCtrl", "Alt"};

// Virtual keys, by the names the tables below use.
namespace key {
constexpr KeyCode Backspace = 8, Tab = 9, Clear = 12, Enter = 13, Pause = 19, Escape = 27, Space = 32;
constexpr KeyCode PageUp = 33, PageDown = 34, End = 35, Home = 36, Left = 37, Up = 38, Right = 39, Down = 40;
constexpr KeyCode Insert = 45, Delete = 46, Numpad0 = 96, Multiply = 106, Add = 107, Subtract = 109;
constexpr KeyCode Decimal = 110, Divide = 111, F1 = 112, NumLock = 144, Semicolon = 186, Equal = 187;
constexpr KeyCode Comma = 188, Minus = 189, Period = 190, Slash = 191, BackQuote = 192, LeftBracket = 219;
constexpr KeyCode Backslash = 220, RightBracket = 221, Quote = 222;
constexpr KeyCode Enhanced(KeyCode plain) {
    return plain + kEnhancedKeyOffset;
}
constexpr KeyCode F(int n) {
    return F1 + n - 1;
}
}  // namespace key

constexpr F Cmd(M command) {
    return CommandCode(command);
}

constexpr F Code(int value) {
    return static_cast<F>(value);
}

constexpr F Pf(int n) {
    return Code(ToInt(F::Pf1) + n - 1);
}

// One row of the 3270 and 5250 maps, which differ in a few cells.
struct BlockModeRow {
    KeyCode key;
    ShiftState shift;
    FunctionCode code3270;
    FunctionCode code5250;
};

std::vector<BlockModeRow> BlockModeRows() {
    std::vector<BlockModeRow> rows;
    const auto both = [&](KeyCode k, S s, F code) { rows.push_back({k, s, code, code}); };
    const auto each = [&](KeyCode k, S s, F code3270, F code5250) {
        rows.push_back({k, s, code3270, code5250});
    };
    const auto pair = [&](KeyCode k, S s, F code) { both(k, s, code), both(key::Enhanced(k), s, code); };

    both('6', S::Shift, Code(172));
    both('6', S::Ctrl, Code(162));
    both('A', S::Ctrl, Cmd(M::NewSession));
    each(key::Add, S::Normal, F::Pa2, F::FieldPlus);
    both('B', S::Ctrl, Cmd(M::CloseSession));
    each(key::Backspace, S::Normal, F::Backspace, F::LeftTab);
    each(key::Backspace, S::Alt, F::ToggleAplKeyboard, F::None);
    both('C', S::Ctrl, Cmd(M::Copy));
    both(key::Clear, S::Ctrl, Cmd(M::SelectAll));
    both('D', S::Ctrl, F::Duplicate);
    pair(key::Delete, S::Normal, F::Delete);
    pair(key::Delete, S::Shift, Cmd(M::Cut));
    pair(key::Delete, S::Ctrl, F::DeleteWord);
    each(key::Divide, S::Normal, F::Pa3, F::None);
    pair(key::Down, S::Normal, F::Down);
    pair(key::Down, S::Shift, F::SelectExtendDown);
    both('E', S::Ctrl, F::ToggleEntryAssist);
    pair(key::End, S::Normal, F::MoveToEnd);
    pair(key::End, S::Ctrl, F::EraseEof);
    both(key::Enhanced(key::Home), S::Normal, F::Home);
    each(key::Enhanced(key::Home), S::Shift, F::None, F::FieldMark);
    both(key::Enhanced(key::Home), S::Ctrl, F::EraseInput);
    both(key::Escape, S::Normal, F::Reset);
    each(key::Escape, S::Shift, F::None, F::SystemRequest);
    both('F', S::Ctrl, F::FieldMark);
    both(key::F(1), S::Normal, F::Pf1);
    both(key::F(1), S::Shift, F::Pf13);
    each(key::F(1), S::Ctrl, F::None, F::Help);
    for (int n = 2; n <= 12; ++n) {
        both(key::F(n), S::Normal, Pf(n));
        both(key::F(n), S::Shift, Pf(n + 12));
    }
    for (int n = 13; n <= 15; ++n) each(key::F(n), S::Normal, Pf(n), F::None);
    both('G', S::Ctrl, F::ToggleAttribute);
    both('H', S::Ctrl, F::ResetTypeAhead);
    both(key::Home, S::Normal, F::Home);
    both(key::Home, S::Ctrl, F::EraseInput);
    both('I', S::Ctrl, Cmd(M::Insert));
    pair(key::Insert, S::Normal, F::ToggleInsert);
    pair(key::Insert, S::Shift, Cmd(M::Paste));
    pair(key::Insert, S::Ctrl, Cmd(M::Copy));
    each(key::Enhanced(key::Enter), S::Normal, F::Enter, F::FieldExit);
    both(key::Enhanced(key::Enter), S::Ctrl, F::Newline);
    pair(key::Left, S::Normal, F::Left);
    pair(key::Left, S::Shift, F::SelectExtendLeft);
    pair(key::Left, S::Ctrl, F::WordLeft);
    pair(key::Left, S::ShiftCtrl, F::SelectWordLeft);
    both(key::Multiply, S::Normal, F::Newline);
    both('N', S::Ctrl, F::NextSession);
    each(key::PageDown, S::Normal, F::Pf8, F::RollUp);
    each(key::Enhanced(key::PageDown), S::Normal, F::Pf8, F::RollUp);
    both(key::Numpad0 + 5, S::Ctrl, Cmd(M::SelectAll));
    both('P', S::Ctrl, Cmd(M::PrintScreen));
    both(key::Pause, S::Normal, F::Clear);
    each(key::PageUp, S::Normal, F::Pf7, F::RollDown);
    each(key::Enhanced(key::PageUp), S::Normal, F::Pf7, F::RollDown);
    both('Q', S::Ctrl, Cmd(M::Exit));
    each('R', S::Ctrl, Cmd(M::ReceiveFile), F::None);
    both(key::Enter, S::Normal, F::Enter);
    both(key::Enter, S::Ctrl, F::Newline);
    pair(key::Right, S::Normal, F::Right);
    pair(key::Right, S::Shift, F::SelectExtendRight);
    pair(key::Right, S::Ctrl, F::WordRight);
    pair(key::Right, S::ShiftCtrl, F::SelectWordRight);
    each('S', S::Ctrl, Cmd(M::SendFile), F::None);
    each(key::Subtract, S::Normal, F::Pa1, F::FieldMinus);
    both('T', S::Ctrl, F::ToggleCrossHairCursor);
    both('T', S::ShiftCtrl, F::ToggleTracing);
    both(key::Tab, S::Normal, F::Tab);
    both(key::Tab, S::Shift, F::BackTab);
    pair(key::Up, S::Normal, F::Up);
    pair(key::Up, S::Shift, F::SelectExtendUp);
    both('V', S::Ctrl, Cmd(M::Paste));
    both('W', S::Ctrl, F::ToggleWordWrap);
    both('X', S::Ctrl, Cmd(M::Cut));
    both('Z', S::Ctrl, F::Clear);
    return rows;
}

std::vector<DefaultKeyRow> BlockModeMap(bool for5250) {
    std::vector<DefaultKeyRow> map;
    for (const BlockModeRow& row : BlockModeRows()) {
        const F code = for5250 ? row.code5250 : row.code3270;
        if (code != F::None) map.push_back({row.key, row.shift, code});
    }
    return map;
}

std::vector<DefaultKeyRow> VtMap() {
    std::vector<DefaultKeyRow> map;
    const auto bind = [&](KeyCode k, S s, F code) { map.push_back({k, s, code}); };
    using key::Enhanced;
    bind(key::Backspace, S::Normal, F::Backspace);
    bind(key::Enter, S::Normal, F::Return);
    bind(key::Enter, S::Ctrl, F::Newline);
    bind(Enhanced(key::Enter), S::Normal, F::Enter);
    bind(Enhanced(key::Enter), S::Ctrl, F::Newline);
    bind(key::Tab, S::Normal, F::Tab);
    bind(key::Escape, S::Normal, F::Escape);
    bind(key::Escape, S::Ctrl, F::Delete);
    bind(Enhanced(key::Left), S::Normal, F::Left);
    bind(Enhanced(key::Left), S::Shift, F::SelectExtendLeft);
    bind(Enhanced(key::Left), S::ShiftCtrl, F::SelectWordLeft);
    bind(Enhanced(key::Right), S::Normal, F::Right);
    bind(Enhanced(key::Right), S::Shift, F::SelectExtendRight);
    bind(Enhanced(key::Right), S::ShiftCtrl, F::SelectWordRight);
    bind(Enhanced(key::Up), S::Normal, F::Up);
    bind(Enhanced(key::Up), S::Shift, F::SelectExtendUp);
    bind(Enhanced(key::Down), S::Normal, F::Down);
    bind(Enhanced(key::Down), S::Shift, F::SelectExtendDown);
    bind(Enhanced(key::Insert), S::Normal, F::InsertHere);
    bind(Enhanced(key::Insert), S::Shift, Cmd(M::Paste));
    bind(Enhanced(key::Insert), S::Ctrl, Cmd(M::Copy));
    bind(Enhanced(key::Home), S::Normal, F::Home);
    bind(Enhanced(key::PageUp), S::Normal, F::PageUp);
    bind(Enhanced(key::Delete), S::Normal, F::Remove);
    bind(Enhanced(key::End), S::Normal, F::End);
    bind(Enhanced(key::PageDown), S::Normal, F::PageDown);
    // With NumLock off the keypad sends the plain cursor keys, which act as the VT keypad.
    const KeyCode keypad[] = {key::End,   key::Down, key::PageDown, key::Left,  key::Clear,
                              key::Right, key::Home, key::Up,       key::PageUp};
    for (int n = 1; n <= 9; ++n) bind(keypad[n - 1], S::Normal, Code(ToInt(F::NumPad0) + n));
    bind(key::Down, S::Shift, F::SelectExtendDown);
    bind(key::Left, S::Shift, F::SelectExtendLeft);
    bind(key::Right, S::Shift, F::SelectExtendRight);
    bind(key::Up, S::Shift, F::SelectExtendUp);
    bind(key::Left, S::ShiftCtrl, F::SelectWordLeft);
    bind(key::Right, S::ShiftCtrl, F::SelectWordRight);
    bind(key::Insert, S::Normal, F::NumPad0);
    bind(key::Insert, S::Shift, Cmd(M::Paste));
    bind(key::Insert, S::Ctrl, Cmd(M::Copy));
    bind(key::Delete, S::Normal, F::NumPadPeriod);
    bind(key::Decimal, S::Normal, F::NumPadPeriod);
    for (int n = 0; n <= 9; ++n) bind(key::Numpad0 + n, S::Normal, Code(ToInt(F::NumPad0) + n));
    bind(key::NumLock, S::Normal, F::Pf1);
    bind(key::Divide, S::Normal, F::Pf2);
    bind(key::Multiply, S::Normal, F::Pf3);
    bind(key::Subtract, S::Normal, F::Pf4);
    bind(key::Add, S::Normal, F::NumPadPlus);
    for (int n = 1; n <= 4; ++n) bind('0' + n, S::Ctrl, Pf(n));
    bind(key::Space, S::Ctrl, F::VtSendNull);
    bind('T', S::ShiftCtrl, F::ToggleTracing);
    bind(key::F(1), S::Normal, F::Hold);
    bind(key::F(2), S::Normal, F::ToggleAutoPrint);
    bind(key::F(2), S::Ctrl, F::PrintRaw);
    bind(key::F(3), S::Normal, Cmd(M::Options));
    bind(key::F(3), S::Ctrl, F::PowerOnReset);
    bind(key::F(4), S::Normal, F::ToggleScrollback);
    bind(key::F(5), S::Normal, F::TelnetBreak);
    bind(key::F(5), S::Ctrl, F::SendAnswerbackMsg);
    for (int n = 1; n <= 8; ++n) bind(key::F(n), S::Shift, Code(ToInt(F::F13) + n - 1));
    for (int n = 6; n <= 15; ++n) bind(key::F(n), S::Normal, Code(ToInt(F::F1) + n - 1));
    return map;
}

std::vector<DefaultKeyRow> AlaMap() {
    struct AlaRow {
        KeyCode key;
        int character;
    };
    constexpr AlaRow normal[] = {
        {'G', 807},
        {'X', 809},
        {key::Backslash, 811},
        {'F', 814},
        {'A', 815},
        {'D', 816},
        {'E', 817},
        {'Y', 818},
        {'W', 819},
        {'U', 820},
        {'Q', 821},
        {'R', 822},
        {'S', 824},
        {'V', 826},
        {'T', 828},
        {'I', 829},
        {'B', 830},
        {'C', 831},
        {'Z', 833},
        {key::RightBracket, 838},
        {key::Minus, 863},
        {key::Delete, 864},
        {key::BackQuote, 865},
        {key::Quote, 866},
        {key::Left, 867},
        {key::PageUp, 869},
        {key::Home, 872},
        {key::Enhanced(key::Enter), 875},
        {key::Right, 880},
        {key::End, 882},
        {key::Multiply, 883},
        {key::PageDown, 884},
        {key::Divide, 886},
        {'H', 887},
        {'J', 889},
        {key::Subtract, 890},
        {key::Equal, 892},
        {key::LeftBracket, 893},
        {key::Add, 894},
        {key::Clear, 868},
        {key::Down, 865},
    };
    constexpr AlaRow shift[] = {
        {'E', 801},
        {'Y', 802},
        {'W', 803},
        {'U', 804},
        {'Q', 805},
        {'R', 806},
        {'B', 808},
        {'X', 810},
        {'T', 812},
        {'I', 813},
        {'G', 823},
        {'Z', 825},
        {'V', 827},
        {key::Minus, 849},
        {key::Equal, 850},
        {key::LeftBracket, 851},
        {key::RightBracket, 852},
        {key::BackQuote, 868},
        {key::PageUp, 870},
        {key::End, 871},
        {key::Left, 873},
        {key::PageDown, 874},
        {key::Quote, 878},
        {'J', 879},
        {'H', 881},
        {key::Right, 888},
    };
    constexpr AlaRow ctrl[] = {
        {key::Enhanced(key::Enter), 876}, {key::Add, 877}, {key::Divide, 885}, {key::Subtract, 891}};
    std::vector<DefaultKeyRow> map;
    for (const AlaRow& row : normal) map.push_back({row.key, S::Normal, Code(row.character)});
    for (int digit = 0; digit <= 9; ++digit) map.push_back({'0' + digit, S::Normal, Code(853 + digit)});
    for (const AlaRow& row : shift) map.push_back({row.key, S::Shift, Code(row.character)});
    for (int digit = 0; digit <= 9; ++digit) map.push_back({'0' + digit, S::Shift, Code(839 + digit)});
    for (const AlaRow& row : ctrl) map.push_back({row.key, S::Ctrl, Code(row.character)});
    return map;
}

std::vector<DefaultKeyRow> AplMap() {
    // A row binds a named APL character or function, or else a plain character.
    struct AplRow {
        KeyCode key;
        const char* name;
        int character = 0;
    };
    const auto named = [](std::string_view name) {
        return LookupFunctionName(SessionType::Terminal3270, name);
    };
    constexpr AplRow normal[] = {
        {key::LeftBracket, "Left-Arrow"},
        {key::Minus, nullptr, '+'},
        {key::Equal, "Times"},
        {key::Semicolon, "Left-Bracket"},
        {key::Quote, "Right-Bracket"},
        {key::RightBracket, "Equal-Underbar"},
    };
    constexpr AplRow shift[] = {
        {'A', "Alpha"},
        {'B', "Down-Tack"},
        {'C', "Up-Shoe"},
        {'D', "Down-Stile"},
        {'E', "Epsilon"},
        {'F', nullptr, '_'},
        {'G', "Del"},
        {'H', "Delta"},
        {'I', "Iota"},
        {'J', "Jot"},
        {'K', nullptr, '\''},
        {'L', "Quad"},
        {'M', "Stile"},
        {'N', "Up-Tack"},
        {'O', "Circle"},
        {'P', nullptr, '*'},
        {'Q', nullptr, '?'},
        {'R', "Rho"},
        {'S', "Up-Stile"},
        {'T', "Tilde"},
        {'U', "Down-Arrow"},
        {'V', "Down-Shoe"},
        {'W', "Omega"},
        {'X', "Right-Shoe"},
        {'Y', "Up-Arrow"},
        {'Z', "Left-Shoe"},
        {key::LeftBracket, "Right-Arrow"},
        {key::Comma, nullptr, ';'},
        {key::Period, nullptr, ':'},
        {key::Slash, "Slope"},
        {key::Semicolon, nullptr, '('},
        {key::Quote, nullptr, ')'},
        {'1', "Dieresis"},
        {'2', "Overbar"},
        {'3', nullptr, '<'},
        {'4', "Not-Greater"},
        {'5', nullptr, '='},
        {'6', "Not-Less"},
        {'7', nullptr, '>'},
        {'8', "Not-Equal"},
        {'9', "Down-Caret"},
        {'0', "Up-Caret"},
        {key::Minus, nullptr, '-'},
        {key::Equal, "Divide"},
        {key::RightBracket, "Epsilon-Underbar"},
    };
    constexpr AplRow alt[] = {
        {key::BackQuote, nullptr, 1230},
        {'1', "Down-Tack-Up-Tack"},
        {'2', "Del-Tilde"},
        {'3', "Del-Stile"},
        {'4', "Delta-Stile"},
        {'5', "Circle-Stile"},
        {'6', "Circle-Slope"},
        {'7', "Circle-Bar"},
        {'8', "Circle-Star"},
        {'9', "Down-Caret-Tilde"},
        {'0', "Up-Caret-Tilde"},
        {key::Minus, "Quote-Dot"},
        {key::Equal, "Quad-Divide"},
        {key::LeftBracket, "Quad-Quote"},
        {key::Comma, "Up-Shoe-Jot"},
        {key::Period, "Slope-Bar"},
        {key::Slash, "Slash-Bar"},
        {key::Semicolon, "Down-Tack-Jot"},
        {key::Quote, "Up-Tack-Jot"},
        {key::Backslash, "Delta-Underbar"},
        {key::RightBracket, "Dieresis-Dot"},
        {key::F(1), "Quad-Jot"},
        {key::F(2), "Left-Bracket-Right-Bracket"},
        {key::F(3), "Iota-Underbar"},
        {key::Backspace, "Toggle-APL-Keyboard"},
    };
    std::vector<DefaultKeyRow> map;
    const auto add = [&](S state, const AplRow& row) {
        map.push_back({row.key, state, row.name ? named(row.name) : Code(row.character)});
    };
    for (char letter = 'A'; letter <= 'Z'; ++letter) map.push_back({letter, S::Normal, Code(letter)});
    for (const AplRow& row : normal) add(S::Normal, row);
    for (const AplRow& row : shift) add(S::Shift, row);
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        map.push_back({letter, S::Alt, named(std::string(1, letter) + "-Underbar")});
    }
    for (const AplRow& row : alt) add(S::Alt, row);
    return map;
}

}  // namespace

KeyCode ExtendedKeyCode(int virtualKey) {
    const bool enhanced = virtualKey == key::Enter ||
                          (virtualKey >= key::PageUp && virtualKey <= key::Down) ||
                          virtualKey == key::Insert || virtualKey == key::Delete;
    return enhanced ? virtualKey + kEnhancedKeyOffset : virtualKey;
}

std::span<const KeyNameRow> KeyNameTable() {
    return kKeyNames;
}

std::optional<std::string> GetKeyName(KeyCode key) {
    for (const KeyNameRow& row : kKeyNames) {
        if (row.key == key) return row.name;
    }
    return std::nullopt;
}

KeyCode FindKeyName(std::string_view name) {
    for (const KeyNameRow& row : kKeyNames) {
        if (EqualsIgnoringCase(name, row.name)) return row.key;
    }
    return 0;
}

void KeyMapList::set(KeyCode key, FunctionCode code) {
    for (KeyBinding& binding : bindings_) {
        if (binding.key == key) {
            binding.code = code;
            return;
        }
    }
    bindings_.push_back({key, code});
}

void KeyMapList::remove(KeyCode key) {
    std::erase_if(bindings_, [key](const KeyBinding& binding) { return binding.key == key; });
}

std::optional<FunctionCode> KeyMapList::find(KeyCode key) const {
    for (const KeyBinding& binding : bindings_) {
        if (binding.key == key) return binding.code;
    }
    return std::nullopt;
}

std::span<const DefaultKeyRow> DefaultKeyMap(BuiltInKeyMap map) {
    static const std::vector<DefaultKeyRow> maps[] = {BlockModeMap(false), BlockModeMap(true), VtMap(),
                                                      AlaMap(), AplMap()};
    return maps[static_cast<std::size_t>(map)];
}

BuiltInKeyMap ClassKeyMap(TerminalClass terminal) {
    switch (terminal) {
        case SessionType::Terminal5250: return BuiltInKeyMap::Map5250;
        case SessionType::TerminalTelnet: return BuiltInKeyMap::MapVt;
        default: return BuiltInKeyMap::Map3270;
    }
}

std::optional<FunctionCode> LookupDefaultKey(BuiltInKeyMap map, KeyCode key, ShiftState shift) {
    for (const DefaultKeyRow& row : DefaultKeyMap(map)) {
        if (row.key == key && row.shift == shift) return row.code;
    }
    return std::nullopt;
}

void KeyMap::clear() {
    for (KeyMapList& list : lists) list.clear();
}

FunctionCode ResolveKey(const KeyMap& map, TerminalClass terminal, bool aplKeyboard, KeyCode key,
                        ShiftState shift) {
    const BuiltInKeyMap fallback = map.alaDefault ? BuiltInKeyMap::MapAla : ClassKeyMap(terminal);
    FunctionCode code =
        map.list(shift).find(key).value_or(LookupDefaultKey(fallback, key, shift).value_or(F::None));
    if (aplKeyboard && terminal == SessionType::Terminal3270 && code != F::ToggleAplKeyboard) {
        if (const std::optional<FunctionCode> apl = LookupDefaultKey(BuiltInKeyMap::MapApl, key, shift))
            code = *apl;
    }
    return code;
}

const char* TerminalClassWord(TerminalClass terminal) {
    switch (terminal) {
        case SessionType::Terminal5250: return "5250";
        case SessionType::TerminalTelnet: return "VT";
        default: return "";
    }
}

std::string KeyMapSectionName(std::string_view keyboardProfile, TerminalClass terminal) {
    return std::string(keyboardProfile) + "." + TerminalClassWord(terminal) + "Key";
}

SettingsPairs FormatKeyMapSection(const KeyMap& map, TerminalClass terminal) {
    SettingsPairs pairs;
    for (int state = 0; state < kShiftStateCount; ++state) {
        const std::string name = kShiftStateNames[state];
        const std::span<const KeyBinding> bindings = map.lists[state].bindings();
        pairs.emplace_back(name + " Entries", std::to_string(bindings.size()));
        for (std::size_t n = 0; n < bindings.size(); ++n) {
            const std::string keyName = GetKeyName(bindings[n].key).value_or("");
            const std::string action = FormatFunctionCode(terminal, bindings[n].code, ActionTextForm::Short);
            std::string binding = keyName + ',';
            binding += action;
            pairs.emplace_back(name + std::to_string(n), std::move(binding));
        }
    }
    return pairs;
}

void ParseKeyMapSection(KeyMap& map, TerminalClass terminal,
                        const std::function<std::optional<std::string>(const std::string&)>& read) {
    map.clear();
    // More bindings than keys have names cannot be meant; a larger count is a damaged file.
    const int mostBindings = static_cast<int>(std::size(kKeyNames));
    for (int state = 0; state < kShiftStateCount; ++state) {
        const std::string name = kShiftStateNames[state];
        const int count = std::clamp(ParseInt(read(name + " Entries").value_or("0")), 0, mostBindings);
        for (int n = 0; n < count; ++n) {
            const std::optional<std::string> value = read(name + std::to_string(n));
            if (!value) continue;
            const std::size_t comma = value->find(',');
            if (comma == std::string::npos) continue;
            const FunctionCode code = ParseFunctionCode(terminal, std::string_view(*value).substr(comma + 1));
            if (code != F::None)
                map.lists[state].set(FindKeyName(std::string_view(*value).substr(0, comma)), code);
        }
    }
}

}  // namespace vantro
