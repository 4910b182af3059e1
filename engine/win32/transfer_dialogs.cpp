#include "engine/win32/transfer_dialogs.h"

#include <windows.h>

#include <commdlg.h>

#include <array>
#include <string>

#include "engine/frontend.h"
#include "engine/screen/selection.h"
#include "engine/transfer/transfer.h"
#include "language/ids/transfer.h"
#include "shared/text.h"
#include "terminal/ui/help.h"
#include "terminal/ui/language.h"
#include "terminal/ui/session_windows.h"

namespace vantro {
namespace {

constexpr int kSendHelpContext = 31150;
constexpr int kReceiveHelpContext = 31160;
constexpr int kHostNameLength = 57;
constexpr int kOptionsLength = 63;
constexpr int kNumberLength = 5;
constexpr std::size_t kPcNameRoom = 88;

struct DialogState {
    Session* session = nullptr;
    TransferDirection direction = TransferDirection::None;
    // OK with the clipboard chosen, which needs no file name.
    bool clipboardAccepted = false;
    WNDPROC parentProc = nullptr;
    HWND child = nullptr;
};

DialogState* current = nullptr;

bool Checked(HWND dialog, int id) {
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

std::string ItemText(HWND dialog, int id) {
    std::array<char, 160> text{};
    GetDlgItemText(dialog, id, text.data(), static_cast<int>(text.size()));
    return text.data();
}

void CheckOne(HWND dialog, int first, int last, int chosen) {
    CheckRadioButton(dialog, first, last, chosen);
}

bool ClipboardHasText() {
    return IsClipboardFormatAvailable(CF_TEXT) || IsClipboardFormatAvailable(CF_OEMTEXT);
}

void LoadControls(HWND child, DialogState& state) {
    Session& session = *state.session;
    const TransferOptions& options = SessionTransferOptions(session);
    const bool sending = state.direction == TransferDirection::Send;
    SendDlgItemMessage(child, IDC_XFER_HOST_FILE, EM_LIMITTEXT, kHostNameLength, 0);
    SendDlgItemMessage(child, IDC_XFER_OPTIONS, EM_LIMITTEXT, kOptionsLength, 0);
    SetDlgItemText(child, IDC_XFER_HOST_FILE, FieldText(session.block().transfer.hostFileName).c_str());
    SetDlgItemText(child, IDC_XFER_OPTIONS, FieldText(session.block().transfer.options).c_str());
    CheckDlgButton(child, IDC_XFER_ASCII, options.ascii ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(child, IDC_XFER_CRLF, options.crlf ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(child, IDC_XFER_APPEND, options.append ? BST_CHECKED : BST_UNCHECKED);
    CheckOne(child, IDC_XFER_HOST_CMS, IDC_XFER_HOST_CICS, ToInt(session.profile.xferHostType));
    XferMedium medium = sending ? session.profile.uploadFrom : session.profile.downloadTo;
    if (sending && !ClipboardHasText()) {
        medium = XferMedium::File;
        EnableWindow(GetDlgItem(child, IDC_XFER_FILE), FALSE);
        EnableWindow(GetDlgItem(child, IDC_XFER_CLIPBOARD), FALSE);
    }
    CheckOne(child, IDC_XFER_FILE, IDC_XFER_CLIPBOARD, ToInt(medium));
    if (!sending) return;
    SendDlgItemMessage(child, IDC_XFER_LRECL, EM_LIMITTEXT, kNumberLength, 0);
    SendDlgItemMessage(child, IDC_XFER_BLKSIZE, EM_LIMITTEXT, kNumberLength, 0);
    if (options.lrecl != 0) SetDlgItemInt(child, IDC_XFER_LRECL, options.lrecl, FALSE);
    if (options.blockSize != 0) SetDlgItemInt(child, IDC_XFER_BLKSIZE, options.blockSize, FALSE);
    CheckOne(child, IDC_XFER_RECFM_DEFAULT, IDC_XFER_RECFM_UNDEFINED, ToInt(options.recordFormat));
}

XferHostType ChosenHostType(HWND child) {
    if (Checked(child, IDC_XFER_HOST_TSO)) return XferHostType::Tso;
    if (Checked(child, IDC_XFER_HOST_CICS)) return XferHostType::Cics;
    return XferHostType::Cms;
}

RecordFormat ChosenRecordFormat(HWND child) {
    if (Checked(child, IDC_XFER_RECFM_FIXED)) return RecordFormat::Fixed;
    if (Checked(child, IDC_XFER_RECFM_VARIABLE)) return RecordFormat::Variable;
    if (Checked(child, IDC_XFER_RECFM_UNDEFINED)) return RecordFormat::Undefined;
    return RecordFormat::Default;
}

void StoreControls(HWND child, DialogState& state, const std::string& pcFile) {
    Session& session = *state.session;
    TransferOptions& options = SessionTransferOptions(session);
    const bool sending = state.direction == TransferDirection::Send;
    options.ascii = Checked(child, IDC_XFER_ASCII);
    options.crlf = Checked(child, IDC_XFER_CRLF);
    options.append = Checked(child, IDC_XFER_APPEND);
    session.profile.xferHostType = ChosenHostType(child);
    const XferMedium medium = Checked(child, IDC_XFER_CLIPBOARD) ? XferMedium::Clipboard : XferMedium::File;
    (sending ? session.profile.uploadFrom : session.profile.downloadTo) = medium;
    if (sending) {
        options.recordFormat = ChosenRecordFormat(child);
        options.lrecl = GetDlgItemInt(child, IDC_XFER_LRECL, nullptr, FALSE);
        options.blockSize = GetDlgItemInt(child, IDC_XFER_BLKSIZE, nullptr, FALSE);
    }
    ScbTransfer& transfer = session.block().transfer;
    if (!pcFile.empty()) StoreText(transfer.pcFileName, pcFile);
    StoreText(transfer.hostFileName, ItemText(child, IDC_XFER_HOST_FILE));
    StoreText(transfer.options, ItemText(child, IDC_XFER_OPTIONS));
}

// The chosen PC file's name without its folder, the first period a blank for CMS.
void SuggestHostName(HWND child, const std::string& path) {
    std::string name =
        path.substr(path.find_last_of("\\/:") == std::string::npos ? 0 : path.find_last_of("\\/:") + 1);
    if (name.empty()) return;
    if (ChosenHostType(child) == XferHostType::Cms) {
        const std::size_t period = name.find('.');
        if (period != std::string::npos) name[period] = ' ';
    }
    SetDlgItemText(child, IDC_XFER_HOST_FILE, name.substr(0, kHostNameLength).c_str());
}

bool HostNameGiven(HWND child) {
    if (StringHasText(ItemText(child, IDC_XFER_HOST_FILE))) return true;
    PlayBeep(MessageIcon::Warning);
    ShowMessage(current->session, UiStringId::RequiredFieldEmpty, MessageIcon::Warning);
    SetFocus(GetDlgItem(child, IDC_XFER_HOST_FILE));
    return false;
}

// The file dialog's own OK: with the clipboard chosen it closes at once, without asking for a file.
LRESULT CALLBACK ParentProc(HWND parent, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogState& state = *current;
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK && Checked(state.child, IDC_XFER_CLIPBOARD)) {
        StoreControls(state.child, state, {});
        state.clipboardAccepted = true;
        PostMessage(parent, WM_COMMAND, IDCANCEL, 0);
        return 0;
    }
    return CallWindowProc(state.parentProc, parent, message, wParam, lParam);
}

UINT_PTR CALLBACK HookProc(HWND child, UINT message, WPARAM, LPARAM lParam) {
    DialogState& state = *current;
    switch (message) {
        case WM_INITDIALOG:
            state.child = child;
            LoadControls(child, state);
            state.parentProc = reinterpret_cast<WNDPROC>(
                SetWindowLongPtr(GetParent(child), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ParentProc)));
            return TRUE;
        case WM_HELP:
            ShowHelp(child,
                     state.direction == TransferDirection::Send ? kSendHelpContext : kReceiveHelpContext);
            return TRUE;
        case WM_NOTIFY: {
            const auto* notice = reinterpret_cast<const OFNOTIFY*>(lParam);
            if (notice->hdr.code == CDN_SELCHANGE && state.direction == TransferDirection::Send) {
                std::array<char, MAX_PATH> path{};
                if (CommDlg_OpenSave_GetFilePath(GetParent(child), path.data(), path.size()) > 0) {
                    SuggestHostName(child, path.data());
                }
            }
            if (notice->hdr.code == CDN_FILEOK) {
                const bool accept = HostNameGiven(child);
                if (accept) StoreControls(child, state, notice->lpOFN->lpstrFile);
                SetWindowLongPtr(child, DWLP_MSGRESULT, accept ? 0 : 1);
                return TRUE;
            }
            return FALSE;
        }
        default: return FALSE;
    }
}

void RunFileDialog(Session& session, TransferDirection direction) {
    if (session.is5250()) {
        ShowMessage(&session, UiStringId::NoTransferOn5250, MessageIcon::Warning);
        return;
    }
    const bool sending = direction == TransferDirection::Send;
    if (!sending && IsMarked(session)) {
        // A host file name marked on the host's list of files is the one to receive.
        auto& hostName = session.block().transfer.hostFileName;
        const std::string text = TrimTrailingBlanks(GetSelectionText(session, sizeof hostName, " "));
        StoreText(hostName,
                  std::string_view(text).substr(std::min(text.find_first_not_of(' '), text.size())));
    }
    if (!sending) ClearSelection(session, true);
    DialogState state{&session, direction};
    current = &state;
    const std::string title = GetUiString(sending ? UiStringId::SendFileTitle : UiStringId::ReceiveFileTitle);
    const std::string filter = CrToNul(GetUiString(UiStringId::XferFileFilter));
    std::array<char, kPcNameRoom> file{};
    const std::string chosen = FieldText(session.block().transfer.pcFileName);
    const PathParts parts = SplitPath(chosen);
    const std::string folder = parts.folder;
    StoreText(file, parts.name);

    OPENFILENAME dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = WindowOf(session);
    dialog.hInstance = LanguageModule();
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.lpstrTitle = title.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST |
                   (sending ? OFN_FILEMUSTEXIST : 0);
    dialog.lpfnHook = HookProc;
    dialog.lpTemplateName = sending ? "XFERSEND" : "XFERRECV";
    DisableTransferMenus();
    const BOOL chose = sending ? GetOpenFileName(&dialog) : GetSaveFileName(&dialog);
    current = nullptr;
    if (!chose && !state.clipboardAccepted) {
        EnableTransferMenus();
        return;
    }
    RequestDialogTransfer(session, direction);
}

}  // namespace

void SendFileDialog(Session& session) {
    RunFileDialog(session, TransferDirection::Send);
}

void ReceiveFileDialog(Session& session) {
    RunFileDialog(session, TransferDirection::Receive);
}

}  // namespace vantro
