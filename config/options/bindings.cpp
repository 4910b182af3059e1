#include "config/options/bindings.h"

#include <algorithm>

#include "engine/frontend.h"
#include "shared/text.h"
#include "shared/win32/controls.h"

namespace vantro {
namespace {

int CheckedIndex(HWND dialog, std::span<const int> buttons) {
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        if (Control(dialog, buttons[index]).isChecked()) return static_cast<int>(index);
    }
    return -1;
}

void CheckIndex(HWND dialog, std::span<const int> buttons, int index) {
    const bool valid = index >= 0 && index < static_cast<int>(buttons.size());
    if (valid) {
        CheckRadioGroup(dialog, buttons, buttons[static_cast<std::size_t>(index)]);
    } else {
        for (int each : buttons) Control(dialog, each).setChecked(false);
    }
}

int IndexOf(std::span<const int> values, int value) {
    const auto found = std::find(values.begin(), values.end(), value);
    return found == values.end() ? -1 : static_cast<int>(found - values.begin());
}

void LoadOne(HWND dialog, const Binding& binding, const ProfileSetting& setting, const Profile& profile) {
    const Control control(dialog, binding.control);
    switch (binding.kind) {
        case BindingKind::Check: control.setChecked(setting.number(profile) != 0); return;
        case BindingKind::RadioIndex: CheckIndex(dialog, binding.buttons, setting.number(profile)); return;
        case BindingKind::RadioId:
            CheckIndex(dialog, binding.buttons, IndexOf(binding.buttons, setting.number(profile)));
            return;
        case BindingKind::RadioValues:
            CheckIndex(dialog, binding.buttons, IndexOf(binding.values, setting.number(profile)));
            return;
        case BindingKind::Number:
            control.setFilter(EditFilter::Digits);
            control.limitText(static_cast<std::size_t>(binding.typed));
            control.setNumber(setting.number(profile));
            return;
        case BindingKind::Text:
            control.limitText(static_cast<std::size_t>(binding.typed));
            control.setText(setting.text(profile));
            return;
        case BindingKind::DropList:
            control.clearItems();
            control.addLines(GetUiString(binding.list));
            control.select(setting.number(profile) - binding.offset);
            return;
    }
}

void StoreOne(HWND dialog, const Binding& binding, const ProfileSetting& setting, Profile& profile) {
    const Control control(dialog, binding.control);
    switch (binding.kind) {
        case BindingKind::Check: setting.setNumber(profile, control.isChecked() ? 1 : 0); return;
        case BindingKind::RadioIndex:
        case BindingKind::RadioId:
        case BindingKind::RadioValues: {
            const int index = CheckedIndex(dialog, binding.buttons);
            if (index < 0) return;
            const std::size_t at = static_cast<std::size_t>(index);
            if (binding.kind == BindingKind::RadioIndex) setting.setNumber(profile, index);
            if (binding.kind == BindingKind::RadioId) setting.setNumber(profile, binding.buttons[at]);
            if (binding.kind == BindingKind::RadioValues) setting.setNumber(profile, binding.values[at]);
            return;
        }
        case BindingKind::Number: setting.setNumber(profile, ParseInt(control.text())); return;
        case BindingKind::Text: setting.setText(profile, control.text()); return;
        case BindingKind::DropList:
            if (const std::optional<int> index = control.selection())
                setting.setNumber(profile, *index + binding.offset);
            return;
    }
}

}  // namespace

const ProfileSetting* SettingOf(const Binding& binding) {
    return binding.key ? FindProfileSetting(binding.key) : nullptr;
}

void LoadBindings(HWND dialog, std::span<const Binding> bindings, const Profile& profile) {
    for (const Binding& binding : bindings) {
        if (const ProfileSetting* setting = SettingOf(binding)) LoadOne(dialog, binding, *setting, profile);
    }
}

void StoreBindings(HWND dialog, std::span<const Binding> bindings, Profile& profile) {
    for (const Binding& binding : bindings) {
        // What the page hid for this session is not its to store.
        HWND control = GetDlgItem(dialog, binding.control);
        if (!control || (GetWindowLongPtr(control, GWL_STYLE) & WS_VISIBLE) == 0) continue;
        if (const ProfileSetting* setting = SettingOf(binding)) StoreOne(dialog, binding, *setting, profile);
    }
}

}  // namespace vantro
