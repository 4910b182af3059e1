// Help for the menu item last selected, as the 16-bit program gives it: a pop-up opens the help file at
// a topic counted from its place in the menu bar; a command closes the menu and arrives as a request
// for its own help.
#pragma once

#include <windows.h>

#include <optional>

namespace vantro {

// As WM_MENUSELECT names it: a command's id, or a pop-up's position, in a menu.
struct SelectedMenuItem {
    UINT item = 0;
    UINT flags = 0;
    HMENU menu = nullptr;
};

// The topic of a pop-up of the window's menu bar: (position + 1) x 1000 for one of the bar, (100 x its
// position in the bar + its position + 101) x 10 for one inside those. Nothing for a command or an item
// that the bar does not hold.
std::optional<int> PopupHelpContext(HMENU bar, const SelectedMenuItem& selected);

// The flag that says a command comes for its help, not to run.
bool MenuHelpRequested();

void HelpForMenuItem(HWND window, const SelectedMenuItem& selected);
// Clears the flag; the help menu's own commands run, every other command opens its topic.
void HelpForCommand(HWND window, int id);

}  // namespace vantro
