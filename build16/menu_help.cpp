#include "build16/menu_help.h"

#include "shared/enums.h"
#include "shared/menu_command_id.h"
#include "terminal/ui/help.h"

namespace vantro {
namespace {

bool menuHelpRequested = false;

constexpr int kTopLevelTopic = 1000;
constexpr int kSecondLevelTopic = 10;

}  // namespace

std::optional<int> PopupHelpContext(HMENU bar, const SelectedMenuItem& selected) {
    if (!bar || (selected.flags & MF_POPUP) == 0) return std::nullopt;
    if (selected.menu == bar) {
        if (static_cast<int>(selected.item) >= GetMenuItemCount(bar)) return std::nullopt;
        return (static_cast<int>(selected.item) + 1) * kTopLevelTopic;
    }
    for (int top = 0; top < GetMenuItemCount(bar); ++top) {
        if (GetSubMenu(bar, top) == selected.menu &&
            static_cast<int>(selected.item) < GetMenuItemCount(selected.menu))
            return (100 * top + static_cast<int>(selected.item) + 101) * kSecondLevelTopic;
    }
    return std::nullopt;
}

bool MenuHelpRequested() {
    return menuHelpRequested;
}

void HelpForMenuItem(HWND window, const SelectedMenuItem& selected) {
    if (!selected.menu) return;
    if (const std::optional<int> context = PopupHelpContext(GetMenu(window), selected)) {
        ShowHelp(window, *context);
        return;
    }
    if ((selected.flags & MF_POPUP) != 0 || selected.item == 0) return;
    // Enter closes the menu, and the command comes back with the flag set.
    menuHelpRequested = true;
    PostMessage(window, WM_KEYDOWN, VK_RETURN, 0);
}

void HelpForCommand(HWND window, int id) {
    menuHelpRequested = false;
    if (id >= ToInt(MenuCommandId::UsingHelp) && id <= ToInt(MenuCommandId::HelpContents)) {
        PostMessage(window, WM_COMMAND, static_cast<WPARAM>(id), 0);
        return;
    }
    ShowHelp(window, id);
}

}  // namespace vantro
