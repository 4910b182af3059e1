// What the transfer engine asks of Windows: the progress dialog, the clipboard, the menus, the start
// message and the notices to outside clients.
#include <windows.h>

#include <string>

#include "engine/frontend.h"
#include "engine/session_table.h"
#include "engine/transfer/transfer.h"
#include "engine/win32/transfer_dialogs.h"
#include "language/ids/transfer.h"
#include "shared/win32/handles.h"
#include "terminal/paint/status_painter.h"
#include "terminal/ui/help.h"
#include "terminal/ui/language.h"
#include "terminal/ui/messages.h"
#include "terminal/ui/session_windows.h"

namespace vantro {
namespace {

constexpr int kProgressHelpContext = 31170;
// The Transfer menu of the session window's menu bar.
constexpr UINT kTransferMenuPosition = 2;

// One transfer runs at a time, so there is one progress dialog.
SessionRef progressSession;
// What the dialog shows: the count changes with every block and the rest seldom, and a text set again
// costs a repaint all the same.
HWND shownIn = nullptr;
TransferView shown;

using OwnedGlobal = Owned<HGLOBAL, release::Global>;

INT_PTR CALLBACK ProgressProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG: return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDCANCEL) {
                if (Session* session = progressSession.get()) CancelTransfer(*session);
                return TRUE;
            }
            break;
        case WM_HELP: ShowHelp(dialog, kProgressHelpContext); return TRUE;
        default: break;
    }
    return FALSE;
}

HWND ProgressDialog(const Session& session) {
    return FromHandle32<HWND>(session.block().transfer.progressDialog);
}

void SetMenusEnabled(bool enabled) {
    for (Session* session : AllSessions()) {
        const HWND window = WindowOf(*session);
        if (!window || !GetMenu(window)) continue;
        EnableMenuItem(GetMenu(window), kTransferMenuPosition,
                       MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED));
        DrawMenuBar(window);
    }
}

}  // namespace

void DisableTransferMenus() {
    SetMenusEnabled(false);
}

ByteView LanguageTable(std::string_view name) {
    const HMODULE module = LanguageModule();
    const std::string resourceName(name);
    const HRSRC resource = module ? FindResource(module, resourceName.c_str(), "XLAT") : nullptr;
    const HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return {};
    return ByteView(static_cast<const Byte*>(data), SizeofResource(module, resource));
}

void PostStartTransfer(Session& session, TransferDirection direction) {
    PostToSession(session, UM_STARTTRANSFER, static_cast<WPARAM>(direction));
}

void OpenTransferProgress(Session& session) {
    const HWND dialog = CreateDialogParam(LanguageModule(), "XFERMSG", WindowOf(session), ProgressProc, 0);
    if (!dialog) return;
    progressSession = SessionRef(session);
    session.block().transfer.progressDialog = ToHandle32(dialog);
}

void ShowTransferProgress(Session& session, const TransferView& view) {
    const HWND dialog = ProgressDialog(session);
    if (!dialog) {
        if (!view.statusRow.empty()) ShowStatusText(session, view.statusRow);
        return;
    }
    const bool fresh = shownIn != dialog;
    const auto show = [&](int control, const std::string& text, const std::string& before) {
        if (fresh || text != before) SetDlgItemText(dialog, control, text.c_str());
    };
    show(IDC_XFER_DIRECTION, view.direction, shown.direction);
    show(IDC_XFER_STATUS, view.status, shown.status);
    show(IDC_XFER_SOURCE, view.source, shown.source);
    show(IDC_XFER_DESTINATION, view.destination, shown.destination);
    show(IDC_XFER_DETAIL, view.detail, shown.detail);
    if (view.finished && (fresh || !shown.finished))
        SetDlgItemText(dialog, IDCANCEL, GetUiString(UiStringId::XferCloseButton).c_str());
    shownIn = dialog;
    shown = view;
    UpdateWindow(dialog);
}

void CloseTransferProgress(Session& session) {
    const HWND dialog = ProgressDialog(session);
    session.block().transfer.progressDialog = 0;
    progressSession = SessionRef();
    shownIn = nullptr;
    if (dialog) {
        DestroyWindow(dialog);
        InvalidateSession(session);
    } else if (WindowOf(session)) {
        InvalidateRect(WindowOf(session), nullptr, FALSE);
    }
}

void EnableTransferMenus() {
    SetMenusEnabled(true);
}

std::optional<std::string> ReadClipboardText() {
    if (!OpenClipboard(nullptr)) return std::nullopt;
    std::optional<std::string> text;
    HANDLE data = GetClipboardData(CF_TEXT);
    if (!data) data = GetClipboardData(CF_OEMTEXT);
    if (const char* chars = data ? static_cast<const char*>(GlobalLock(data)) : nullptr) {
        text = std::string(chars, strnlen(chars, GlobalSize(data)));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

bool WriteClipboardText(std::string_view text) {
    OwnedGlobal block(GlobalAlloc(GMEM_MOVEABLE, text.size() + 1));
    char* chars = block ? static_cast<char*>(GlobalLock(block.get())) : nullptr;
    if (!chars) return false;
    text.copy(chars, text.size());
    chars[text.size()] = '\0';
    GlobalUnlock(block.get());
    if (!OpenClipboard(nullptr)) return false;
    EmptyClipboard();
    const bool placed = SetClipboardData(CF_TEXT, block.get()) != nullptr;
    if (placed) block.release();
    CloseClipboard();
    return placed;
}

void PostTransferCompletion(Session& session, int completionCode) {
    ScbApiClient& api = session.block().api;
    const WPARAM letter = static_cast<unsigned char>(session.shortName());
    if (api.transferWindow != 0) {
        PostMessage(FromHandle32<HWND>(api.transferWindow), Registered().transferCompletion, letter, 0);
    }
    if (api.asyncTransferWindow != 0) {
        PostMessage(FromHandle32<HWND>(api.asyncTransferWindow), Registered().hllapiAsyncTransfer,
                    letter + 768, static_cast<LPARAM>(completionCode));
    }
    api.transferWindow = 0;
    api.asyncTransferWindow = 0;
}

}  // namespace vantro
