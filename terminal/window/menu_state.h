// Which commands of a session window's menu are usable.
#pragma once

#include <optional>
#include <vector>

#include "shared/features.h"
#include "shared/menu_command_id.h"

namespace vantro {

struct MenuFacts {
    std::optional<bool> clipboardHasText;  // none when the clipboard could not be opened
    bool hasSelection = false;
    bool isVt = false;
    bool scrollbackShown = false;
    bool maximized = false;
    bool connected = false;
    bool pasteContinues = false;  // the last paste stopped early
};

struct MenuItemState {
    MenuCommandId command;
    bool enabled;
    bool operator==(const MenuItemState&) const = default;
};

// Only the items that depend on the facts; the others keep their state.
std::vector<MenuItemState> MenuItemStates(const MenuFacts& facts);

// Whether a disabled feature refuses its command now. Starting sessions is refused only while another
// session is connected, so that the first session can always be started.
bool CommandRefused(std::optional<Feature> feature, bool anotherSessionConnected);

}  // namespace vantro
