#include "terminal/ui/session_windows.h"

#include "engine/session_table.h"
#include "shared/features.h"

namespace vantro {
namespace {

HWND mainWindow = nullptr;

}  // namespace

Session* SessionFromWindow(HWND window) {
    for (Session* session : AllSessions()) {
        if (window && WindowOf(*session) == window) return session;
    }
    return nullptr;
}

void PostToSession(const Session& session, UINT message, WPARAM wParam, LPARAM lParam) {
    if (HWND window = WindowOf(session)) PostMessage(window, message, wParam, lParam);
}

HWND MainWindow() {
    return mainWindow;
}

void SetMainWindow(HWND window) {
    mainWindow = window;
}

void CheckMenuItemInAllSessions(MenuCommandId command, bool checked) {
    for (const Session* session : AllSessions())
        CheckMenuCommand(GetMenu(WindowOf(*session)), command, checked);
}

void EnableMenuItemInAllSessions(MenuCommandId command, bool enabled) {
    for (const Session* session : AllSessions())
        EnableMenuCommand(GetMenu(WindowOf(*session)), command, enabled);
}

void EnableMenuCommand(HMENU menu, MenuCommandId command, bool enabled) {
    EnableMenuItem(menu, ToInt(command),
                   enabled && !IsDisabled(CommandCode(command)) ? MF_ENABLED : MF_GRAYED);
}

void CheckMenuCommand(HMENU menu, MenuCommandId command, bool checked) {
    CheckMenuItem(menu, ToInt(command), checked ? MF_CHECKED : MF_UNCHECKED);
}

void SetMenuCommandText(HMENU menu, MenuCommandId command, std::string_view text) {
    std::string label(text);
    const MENUITEMINFO item{.cbSize = sizeof(MENUITEMINFO), .fMask = MIIM_STRING, .dwTypeData = label.data()};
    SetMenuItemInfo(menu, ToInt(command), FALSE, &item);
}

}  // namespace vantro
