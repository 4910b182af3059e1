#include <windows.h>

#include "config/dde/dde_server.h"
#include "engine/screen/presentation_space.h"
#include "engine/session_table.h"
#include "engine/tn3270/interpreter.h"
#include "engine/trace.h"
#include "engine/win32/graphics_client.h"
#include "shared/features.h"
#include "shared/system_settings.h"
#include "shared/text.h"
#include "terminal/toolbar/toolbar.h"
#include "terminal/ui/language.h"
#include "terminal/ui/message_box.h"
#include "terminal/ui/messages.h"
#include "terminal/ui/session_windows.h"
#include "terminal/ui/variant.h"
#include "terminal/ui/window_menu.h"
#include "terminal/window/session_profiles.h"
#include "terminal/window/session_window.h"
#include "terminal/window/start_queue.h"
#include "terminal/window/window_placement.h"

namespace vantro {
namespace {

constexpr std::size_t kMaxHostListLength = 127;

SIZE LargestWindowSize() {
    return {GetSystemMetrics(SM_CXMAXIMIZED), GetSystemMetrics(SM_CYMAXIMIZED)};
}

void TakeHostList(Session& session) {
    Profile& profile = session.profile;
    profile.gatewayName = ToUpper(profile.gatewayName);
    StoreText(session.block().identity.hostList, profile.gatewayName.substr(0, kMaxHostListLength));
}

WINDOWPLACEMENT PlaceWindow(Session& session, HWND window, int showCommand) {
    WinInfoRecord& info = session.block().windowInfo.current;
    const SIZE largest = LargestWindowSize();
    tprintf("[%i] cxMax %i, cyMax %i, cxFram %i, cyFram %i, X %i, Y %i\r\n", session.number(),
            static_cast<int>(largest.cx), static_cast<int>(largest.cy), GetSystemMetrics(SM_CXFRAME),
            GetSystemMetrics(SM_CYFRAME), info.live.width, info.live.height);
    const PlacementPlan plan = PlanPlacement(info, largest, showCommand);
    info.live = plan.live;
    WINDOWPLACEMENT placement{.length = sizeof(WINDOWPLACEMENT)};
    GetWindowPlacement(window, &placement);
    placement.flags = 0;
    placement.showCmd = static_cast<UINT>(plan.showCommand);
    placement.ptMinPosition = {-1, -1};
    placement.ptMaxPosition = plan.maximizedAt.value_or(POINT{-1, -1});
    if (plan.normal) placement.rcNormalPosition = *plan.normal;
    return placement;
}

void RemoveCommand(HMENU menu, MenuCommandId command) {
    DeleteMenu(menu, ToInt(command), MF_BYCOMMAND);
}

void ApplyRestrictions(HWND window) {
    if (HMENU menu = GetMenu(window)) {
        for (const FeatureRow& row : FeatureTable()) {
            if (!row.command) continue;
            if (IsHidden(row.feature)) {
                RemoveCommand(menu, *row.command);
            } else if (IsDisabled(row.feature)) {
                EnableMenuItem(menu, ToInt(*row.command), MF_BYCOMMAND | MF_GRAYED);
            }
        }
    }
    if (IsDisabled(Feature::EndSessions) || IsDisabled(Feature::Exit))
        EnableMenuItem(GetSystemMenu(window, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
}

void SetSessionMenu(Session& session, HWND window) {
    if (!Settings().displayMenu) return;
    HMENU old = GetMenu(window);
    SetMenu(window, LoadMenu(LanguageModule(), session.isVt() ? "VTMENU" : "MAINMENU"));
    if (old) DestroyMenu(old);
    FillWindowMenu(session);
    CheckMenuItemInAllSessions(MenuCommandId::AutoSave, Settings().autoSave);
    if (IsWindowVisible(window)) DrawMenuBar(window);
}

}  // namespace

bool CreateSessionWindow(Session& session, int showCommand, bool /*createToolbar*/) {
    const std::optional<RECT> rect = InitialWindowRect(session.block().windowInfo.current);
    const HWND window = CreateWindow(
        kApplicationTitle, kApplicationTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
        rect ? rect->left : CW_USEDEFAULT, rect ? rect->top : CW_USEDEFAULT,
        rect ? rect->right - rect->left : CW_USEDEFAULT, rect ? rect->bottom - rect->top : CW_USEDEFAULT,
        nullptr, nullptr, GetModuleHandle(nullptr), &session);
    if (!window) {
        if (SessionAt(session.number()) == &session)
            ShowMessage(nullptr, UiStringId::WindowNotCreated, MessageIcon::Warning);
        FreeSessionControlBlock(session);
        return false;
    }
    ShowWindow(window, showCommand);
    return true;
}

bool StartNewSession(Session& session) {
    tprintf("[%i] StartNewSession\r\n", session.number());
    SessionControlBlock& block = session.block();
    block.paint.updatesAllowed = 0;
    block.header.taken = 1;
    const int showCommand = ProgramShowCommand();

    if (HWND toolbar = FromHandle32<HWND>(block.toolbar.window)) DestroyWindow(toolbar);
    block.toolbar.window = 0;
    StoreText(block.identity.shortName, "");
    StoreText(block.identity.shortName, std::string(1, AssignShortName(session, session.profile.name)));
    TakeHostList(session);
    ApplyTerminalModel(session);
    ClearPresentationSpace(session, false, false);
    // The window is planned with the bar that it will show.
    block.toolbar.height = session.profile.toolbarShown && GetSystemMetrics(SM_MOUSEPRESENT)
                               ? CurrentToolbarMetrics().barHeight
                               : 0;
    ReadSessionWindowInfo(session);

    if (!WindowOf(session) && !CreateSessionWindow(session, SW_HIDE, true)) return false;
    HWND window = WindowOf(session);
    const WINDOWPLACEMENT placement = PlaceWindow(session, window, showCommand);
    SetSessionMenu(session, window);
    CreateToolbar(session);
    ApplyToolbarVisibility(session);
    SetWindowPlacement(window, &placement);
    SetGraphicsWindow(session);
    SessionStartHook(session);
    PostMessage(window, UM_CONNECT, 0, 0);
    ApplyRestrictions(window);
    DestroySplashWindow();
    return true;
}

}  // namespace vantro
