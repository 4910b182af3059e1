#include "terminal/ui/help.h"

#include "shared/profile.h"
#include "shared/win32/files.h"
#include "terminal/ui/language.h"
#include "terminal/ui/messages.h"
#include "terminal/ui/variant.h"

namespace vantro {
namespace {

HHOOK menuHelpHook = nullptr;
bool helpWasOpened = false;

std::string PathOf(HelpFile file) {
    switch (file) {
        case HelpFile::MacroEngine: return ProgramFolder() + "SC_CU200.HLP";
        case HelpFile::MacroLanguage: return ProgramFolder() + "SCRIBON.HLP";
        case HelpFile::Program: break;
    }
    return LanguageFolder() + kProgramWord + ".HLP";
}

void OpenHelp(HWND owner, const char* path, UINT command, int context = 0) {
    helpWasOpened = true;
    WinHelp(owner, path, command, context);
}

// The key may have gone to a control, or to a page inside the dialog.
HWND DialogAround(HWND window) {
    return GetAncestor(window, GA_ROOT);
}

LRESULT CALLBACK MenuHelpHook(int code, WPARAM wParam, LPARAM lParam) {
    const MSG& message = *reinterpret_cast<const MSG*>(lParam);
    if (code >= 0 && message.message == WM_KEYDOWN && message.wParam == VK_F1) {
        if (code == MSGF_MENU) PostMessage(message.hwnd, UM_HELP, 0, 0);
        if (code == MSGF_DIALOGBOX) PostMessage(DialogAround(message.hwnd), UM_HELP, 0, 0);
    }
    return CallNextHookEx(menuHelpHook, code, wParam, lParam);
}

}  // namespace

void ShowHelp(HWND owner, int context) {
    OpenHelp(owner, PathOf(HelpFile::Program).c_str(), HELP_CONTEXT, context);
}

void ShowHelpContents(HWND owner, HelpFile file) {
    OpenHelp(owner, PathOf(file).c_str(), kVariant.helpContentsCommand);
}

void ShowHelpOnHelp(HWND owner) {
    OpenHelp(owner, nullptr, HELP_HELPONHELP);
}

void EndHelp(HWND owner) {
    if (helpWasOpened) WinHelp(owner, PathOf(HelpFile::Program).c_str(), HELP_QUIT, 0);
}

void InstallMenuHelpHook() {
    if (!menuHelpHook)
        menuHelpHook = SetWindowsHookEx(WH_MSGFILTER, MenuHelpHook, nullptr, GetCurrentThreadId());
}

}  // namespace vantro
