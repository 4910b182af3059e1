// An options page is mostly a table of bindings: each ties a control, or a group of radio buttons, to one
// setting of shared/profile_keys.h, named by its key. Loading and storing a page go through these alone.
#pragma once

#include <windows.h>

#include <span>

#include "shared/profile.h"
#include "shared/profile_keys.h"
#include "shared/ui_string_id.h"

namespace vantro {

enum class BindingKind {
    Check,        // checked is on
    RadioIndex,   // the position of the checked button
    RadioId,      // the id of the checked button
    RadioValues,  // the value at the position of the checked button
    Number,       // an edit of digits
    Text,         // an edit or a combo box of text
    DropList,     // the position in a list of texts from the language library, plus an offset
};

struct Binding {
    BindingKind kind;
    int control = 0;  // the first button of a group
    const char* key = nullptr;
    std::span<const int> buttons = {};
    std::span<const int> values = {};
    int typed = 0;  // how many characters an edit takes
    UiStringId list = UiStringId{};
    int offset = 0;
};

constexpr Binding CheckBox(int control, const char* key) {
    return {BindingKind::Check, control, key};
}
constexpr Binding RadioIndex(std::span<const int> buttons, const char* key) {
    return {BindingKind::RadioIndex, buttons.front(), key, buttons};
}
constexpr Binding RadioId(std::span<const int> buttons, const char* key) {
    return {BindingKind::RadioId, buttons.front(), key, buttons};
}
constexpr Binding RadioValues(std::span<const int> buttons, std::span<const int> values, const char* key) {
    return {BindingKind::RadioValues, buttons.front(), key, buttons, values};
}
constexpr Binding NumberEdit(int control, const char* key, int digits) {
    return {BindingKind::Number, control, key, {}, {}, digits};
}
// Typed may exceed what the setting keeps; the rest is cut when it is stored.
constexpr Binding TextEdit(int control, const char* key, int typed) {
    return {BindingKind::Text, control, key, {}, {}, typed};
}
constexpr Binding DropList(int control, UiStringId list, const char* key, int offset = 0) {
    return {BindingKind::DropList, control, key, {}, {}, 0, list, offset};
}

// Null for a key that the settings table does not have.
const ProfileSetting* SettingOf(const Binding& binding);

// Fills the controls from the profile; the digits-only edits get their filter and every edit its limit.
void LoadBindings(HWND dialog, std::span<const Binding> bindings, const Profile& profile);
// A control that the page hid is not stored. A radio group with no button checked leaves its setting as it
// was, since the stored value may be one that the page offers no button for.
void StoreBindings(HWND dialog, std::span<const Binding> bindings, Profile& profile);

}  // namespace vantro
