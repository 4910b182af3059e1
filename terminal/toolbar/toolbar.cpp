#include "terminal/toolbar/toolbar.h"

#include "engine/frontend.h"
#include "language/ids/toolbar.h"
#include "shared/features.h"
#include "shared/system_settings.h"
#include "shared/win32/handles.h"
#include "shared/win32/ini_section.h"
#include "terminal/paint/fonts.h"
#include "terminal/toolbar/toolbar_buttons.h"
#include "terminal/ui/dialog.h"
#include "terminal/ui/language.h"
#include "terminal/ui/session_windows.h"

namespace vantro {
namespace {

namespace tm = toolbar_message;

constexpr int kToolbarOptionsHelp = 31460;

HWND ToolbarOf(const Session& session) {
    return FromHandle32<HWND>(session.block().toolbar.window);
}

bool IsCommandDisabled(FunctionCode command) {
    using enum FunctionCode;
    if (IsDisabled(command)) return true;
    if (IsDisabled(Feature::Printing) && (command == PrintRawLpt1 || command == PrintRawLpt2 ||
                                          command == PrintRawLpt3 || command == PrintScreen))
        return true;
    return IsDisabled(Feature::SavingScreens) && command == SaveScreen;
}

void SetToolbarMenuText(Session& session, bool shown) {
    HMENU menu = GetMenu(WindowOf(session));
    if (!menu) return;
    const std::string text = GetUiString(shown ? UiStringId::HideToolbar : UiStringId::ShowToolbar);
    const UINT state = GetMenuState(menu, ToInt(MenuCommandId::Toolbar), MF_BYCOMMAND);
    if (state == UINT(-1)) return;
    ModifyMenu(menu, ToInt(MenuCommandId::Toolbar), MF_BYCOMMAND | MF_STRING | (state & MF_GRAYED),
               ToInt(MenuCommandId::Toolbar), text.c_str());
}

class ToolbarOptionsDialog : public Dialog {
public:
    ToolbarOptionsDialog() : Dialog("TOOLBAR-OPT", kToolbarOptionsHelp) {}

private:
    void onInit() override {
        control(IDC_TOOLBAR_LARGE).setChecked(Settings().largeToolbar);
        control(IDC_TOOLBAR_TOOLTIPS).setChecked(Settings().showTooltips);
    }

    void onOk() override {
        SystemSettings& settings = Settings();
        settings.largeToolbar = control(IDC_TOOLBAR_LARGE).isChecked();
        settings.showTooltips = control(IDC_TOOLBAR_TOOLTIPS).isChecked();
        const IniSection system(settings.settingsFile, kSystemSection);
        system.writeOnOff("Large Toolbar", settings.largeToolbar);
        system.writeOnOffUnlessDefault("Show Tooltips", settings.showTooltips, true);
        end(IDOK);
    }
};

}  // namespace

bool CreateToolbar(Session& session) {
    HWND window = WindowOf(session);
    if (!window) return false;
    const ToolbarMetrics& metrics = CurrentToolbarMetrics();
    RECT client{};
    GetClientRect(window, &client);
    HWND toolbar = CreateWindow(kToolbarClass, "", WS_CHILD | WS_CLIPSIBLINGS, 0, 0,
                                std::max<LONG>(client.right, 1), metrics.barHeight, window,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kToolbarControlId)),
                                GetModuleHandle(nullptr), nullptr);
    session.block().toolbar.window = ToHandle32(toolbar);
    if (!toolbar) return false;
    SendMessage(toolbar, tm::kSetModule, 0, reinterpret_cast<LPARAM>(LanguageModule()));
    SendMessage(toolbar, tm::kAddImages, kToolbarImageCount, metrics.stripId);
    ToolbarLayout layout = session.profile.toolbar;
    const int used = TrimToolbarLayout(layout);
    for (int i = 0; i < used; ++i) {
        if (!layout[i].isSeparator() && IsCommandDisabled(layout[i].command))
            layout[i].state = layout[i].state & ~ButtonState::Enabled;
    }
    SendMessage(toolbar, tm::kAddButtons, static_cast<WPARAM>(used), reinterpret_cast<LPARAM>(layout.data()));
    return true;
}

void ApplyToolbarVisibility(Session& session) {
    SessionControlBlock& block = session.block();
    const bool shown = session.profile.toolbarShown && GetSystemMetrics(SM_MOUSEPRESENT);
    HWND toolbar = ToolbarOf(session);
    block.toolbar.height = shown && toolbar ? CurrentToolbarMetrics().barHeight : 0;
    if (toolbar) ShowWindow(toolbar, block.toolbar.height ? SW_SHOWNA : SW_HIDE);
    SetToolbarMenuText(session, block.toolbar.height != 0);
    HWND window = WindowOf(session);
    if (!window) return;
    ComputeScreenOrigin(session);
    if (!IsWindowVisible(window)) return;
    if (IsZoomed(window)) {
        RECT client{};
        GetClientRect(window, &client);
        FitFontToWindow(session, client.right, client.bottom);
    } else {
        SizeWindowToScreen(session, true);
    }
    InvalidateRect(window, nullptr, TRUE);
}

void ToggleToolbar(Session& session) {
    session.profile.toolbarShown = !session.profile.toolbarShown;
    ApplyToolbarVisibility(session);
}

void SetToolbarVisible(Session& session, bool shown) {
    if (session.profile.toolbarShown == shown) return;
    session.profile.toolbarShown = shown;
    ApplyToolbarVisibility(session);
}

void ResizeToolbar(Session& session, int sizeType, int width) {
    constexpr int kRestored = 0;
    constexpr int kMaximized = 2;
    if (sizeType != kRestored && sizeType != kMaximized) return;
    if (HWND toolbar = ToolbarOf(session); toolbar && session.block().toolbar.height)
        SetWindowPos(toolbar, nullptr, 0, 0, width, CurrentToolbarMetrics().barHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void RebuildToolbar(Session& session) {
    const bool wasShown = session.block().toolbar.height != 0;
    if (HWND toolbar = ToolbarOf(session)) DestroyWindow(toolbar);
    session.block().toolbar.window = 0;
    CreateToolbar(session);
    if (wasShown) ApplyToolbarVisibility(session);
}

void SetToolbarButtonCheck(Session& session, FunctionCode command, bool checked) {
    HWND toolbar = ToolbarOf(session);
    if (!toolbar || !session.block().toolbar.height) return;
    const LRESULT now = SendMessage(toolbar, tm::kIsChecked, static_cast<WPARAM>(ToInt(command)), 0);
    if (now < 0 || (now == 1) == checked) return;
    SendMessage(toolbar, tm::kCheck, static_cast<WPARAM>(ToInt(command)), MAKELPARAM(checked ? 1 : 0, 0));
}

void ShowToolbarOptionsDialog(Session& session) {
    if (IsDisabled(Feature::ChangeToolbar)) return;
    ToolbarOptionsDialog().runModal(WindowOf(session));
}

}  // namespace vantro
