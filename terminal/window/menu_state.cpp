#include "terminal/window/menu_state.h"

namespace vantro {

std::vector<MenuItemState> MenuItemStates(const MenuFacts& facts) {
    using enum MenuCommandId;
    std::vector<MenuItemState> states;
    if (facts.clipboardHasText) {
        for (const MenuCommandId command : {Insert, Paste, PasteSpecial, PasteOverlay})
            states.push_back({command, *facts.clipboardHasText});
    }
    states.push_back({PasteContinue, facts.pasteContinues});
    for (const MenuCommandId command : {Copy, Cut, Delete, CopyAppend})
        states.push_back({command, facts.hasSelection});
    if (facts.isVt) {
        states.push_back({Find, facts.scrollbackShown});
        states.push_back({Expand, facts.scrollbackShown});
        states.push_back({Collapse, facts.scrollbackShown && facts.hasSelection});
    }
    states.push_back({FontMaximize, !facts.maximized});
    states.push_back({Connect, !facts.connected});
    states.push_back({Disconnect, facts.connected});
    return states;
}

bool CommandRefused(std::optional<Feature> feature, bool anotherSessionConnected) {
    if (!feature || !IsDisabled(*feature)) return false;
    return *feature != Feature::StartSessions || anotherSessionConnected;
}

}  // namespace vantro
