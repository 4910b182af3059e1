#include "terminal/ui/session_windows.h"

#include <algorithm>

#include "engine/session_table.h"
#include "engine/window_title.h"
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

void SetSessionTitle(Session& session) {
    if (HWND window = WindowOf(session)) SetWindowText(window, ComposeWindowTitle(session).c_str());
}

void CascadeSessionWindows(Session& session) {
    std::vector<HWND> windows;
    for (const Session* other : AllSessions()) {
        if (HWND window = WindowOf(*other); window && IsWindowVisible(window)) windows.push_back(window);
    }
    const bool someMinimised = std::any_of(windows.begin(), windows.end(), IsIconic);
    if (someMinimised) {
        for (HWND window : windows) {
            if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
        }
        PostToSession(session, WM_COMMAND, ToInt(MenuCommandId::Cascade));
        return;
    }

    // From the slot after this session's round to its own, so that its window ends on top.
    const int stepX = GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CYCAPTION);
    const int stepY = GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);
    int x = 0;
    int y = 0;
    for (int offset = 1; offset <= kMaxSessions; ++offset) {
        const Session* other = SessionAt((session.number() + offset) % kMaxSessions);
        HWND window = other ? WindowOf(*other) : nullptr;
        if (!window || !IsWindowVisible(window)) continue;
        SetWindowPos(window, HWND_TOP, x, y, 0, 0, SWP_NOSIZE);
        x += stepX;
        y += stepY;
    }
}

void CheckMenuItemInAllSessions(MenuCommandId command, bool checked) {
    for (const Session* session : AllSessions())
        CheckMenuCommand(GetMenu(WindowOf(*session)), command, checked);
}

void EnableMenuItemInAllSessions(MenuCommandId command, bool enabled) {
    for (const Session* session : AllSessions()) {
        HWND window = WindowOf(*session);
        EnableMenuCommand(GetMenu(window), command, enabled);
        if (window) DrawMenuBar(window);
    }
}

void EnableMenuCommand(HMENU menu, MenuCommandId command, bool enabled) {
    EnableMenuItem(menu, ToInt(command),
                   enabled && !IsDisabled(CommandCode(command)) ? MF_ENABLED : MF_GRAYED);
}

void CheckMenuCommand(HMENU menu, MenuCommandId command, bool checked) {
    CheckMenuItem(menu, ToInt(command), checked ? MF_CHECKED : MF_UNCHECKED);
}

}  // namespace vantro
