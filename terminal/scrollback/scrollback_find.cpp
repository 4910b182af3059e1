#include "terminal/scrollback/scrollback_find.h"

#include <commdlg.h>
#include <dlgs.h>

#include <array>
#include <string_view>

#include "engine/frontend.h"
#include "engine/session_table.h"
#include "engine/vt/vt_scrollback.h"
#include "shared/features.h"
#include "terminal/paint/session_dc.h"
#include "terminal/scrollback/scrollback_view.h"
#include "terminal/ui/help.h"
#include "terminal/ui/language.h"
#include "terminal/ui/message_pump.h"
#include "terminal/ui/messages.h"
#include "terminal/ui/session_windows.h"

namespace vantro {
namespace {

constexpr std::size_t kFindTextSize = 64;

// One Find dialog serves the program; the structure lives as long as the dialog.
struct FindDialog {
    HWND window = nullptr;
    int session = 0;
    std::array<char, kFindTextSize> text{};
    FINDREPLACE request{};
} findDialog;

Session* FindSession() {
    Session* session = SessionAt(findDialog.session);
    return session && session->isVt() ? session : nullptr;
}

// Find Next is answered here, from the dialog's own controls, so no owner window has to take the
// dialog's message.
void OnFindNext(HWND dialog) {
    GetDlgItemText(dialog, edt1, findDialog.text.data(), static_cast<int>(findDialog.text.size()));
    DWORD flags = 0;
    if (IsDlgButtonChecked(dialog, rad2) == BST_CHECKED) flags |= FR_DOWN;
    if (IsDlgButtonChecked(dialog, chx2) == BST_CHECKED) flags |= FR_MATCHCASE;
    if (Session* session = FindSession()) ScrollbackFindNext(*session, flags);
}

UINT_PTR CALLBACK FindHook(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG: return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == pshHelp) {
                ShowHelp(dialog, kScrollbackFindHelpContext);
                return TRUE;
            }
            if (LOWORD(wParam) == IDOK) {
                OnFindNext(dialog);
                return TRUE;
            }
            return FALSE;
        case UM_HELP: ShowHelp(dialog, kScrollbackFindHelpContext); return TRUE;
        case WM_DESTROY: findDialog.window = nullptr; return FALSE;
        default: return FALSE;
    }
}

}  // namespace

void ShowScrollbackFind(Session& session) {
    if (IsDisabled(Feature::Find) || !session.block().vt.scrollbackShown ||
        CountScrollbackLines(session) == 0)
        return;
    if (findDialog.window) {
        findDialog.session = session.number();
        SetActiveWindow(findDialog.window);
        return;
    }
    findDialog.session = session.number();
    findDialog.request = FINDREPLACE{};
    findDialog.request.lStructSize = sizeof(FINDREPLACE);
    findDialog.request.hwndOwner = WindowOf(session);
    findDialog.request.hInstance = reinterpret_cast<HINSTANCE>(LanguageModule());
    findDialog.request.Flags = FR_SHOWHELP | FR_HIDEWHOLEWORD | FR_ENABLEHOOK | FR_ENABLETEMPLATE | FR_DOWN;
    findDialog.request.lpstrFindWhat = findDialog.text.data();
    findDialog.request.wFindWhatLen = static_cast<WORD>(findDialog.text.size());
    findDialog.request.lpfnHook = FindHook;
    findDialog.request.lpTemplateName = "VTFIND";
    findDialog.window = FindText(&findDialog.request);
    if (!findDialog.window) {
        ShowMessage(&session, FormatUiString(UiStringId::FindDialogFailed, CommDlgExtendedError()),
                    MessageIcon::Error);
        return;
    }
    AddModelessDialog(findDialog.window);
}

void ScrollbackFindNext(Session& session, DWORD flags) {
    const std::string_view text(findDialog.text.data());
    if (text.empty() || !session.block().vt.scrollbackShown) return;
    const int found = FindScrollbackLine(session, text, (flags & FR_DOWN) != 0, (flags & FR_MATCHCASE) != 0);
    if (found < 0) {
        PlayBeep();
        return;
    }
    // The line found becomes the first one in view.
    const HeldSessionDc dc(session);
    const int change = found + 1 - VtScrollbackOf(session).viewOffset;
    if (change > 0) ScrollbackBack(session, change, true);
    if (change < 0) ScrollbackForward(session, -change, true);
}

}  // namespace vantro
