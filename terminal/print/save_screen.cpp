#include "terminal/print/save_screen.h"

#include <commdlg.h>

#include <optional>

#include "engine/frontend.h"
#include "engine/print/screen_text.h"
#include "language/ids/print.h"
#include "shared/win32/files.h"
#include "terminal/print/port_file.h"
#include "terminal/print/print.h"
#include "terminal/print/printer_setup.h"
#include "terminal/print/raw_printer.h"
#include "terminal/ui/file_dialog.h"
#include "terminal/ui/help.h"
#include "terminal/ui/message_box.h"
#include "terminal/ui/session_windows.h"

namespace vantro {
namespace {

constexpr int kSaveHelpContext = 31410;
constexpr std::size_t kLongestSaveFilename = 128;

struct SaveChoices {
    bool append;
    SaveMode mode;
};

UINT_PTR CALLBACK SaveDialogHook(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* choices =
            reinterpret_cast<SaveChoices*>(reinterpret_cast<const OPENFILENAME*>(lParam)->lCustData);
        SetWindowLongPtr(dialog, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(choices));
        CheckRadioButton(dialog, IDC_SAVE_APPEND, IDC_SAVE_REPLACE,
                         choices->append ? IDC_SAVE_APPEND : IDC_SAVE_REPLACE);
        CheckRadioButton(dialog, IDC_SAVE_ASCII, IDC_SAVE_ANSI,
                         choices->mode == SaveMode::Ascii ? IDC_SAVE_ASCII : IDC_SAVE_ANSI);
        return TRUE;
    }
    if (message != WM_NOTIFY) return FALSE;
    auto* choices = reinterpret_cast<SaveChoices*>(GetWindowLongPtr(dialog, GWLP_USERDATA));
    switch (reinterpret_cast<const OFNOTIFY*>(lParam)->hdr.code) {
        case CDN_FILEOK:
            choices->append = IsDlgButtonChecked(dialog, IDC_SAVE_APPEND) == BST_CHECKED;
            choices->mode =
                IsDlgButtonChecked(dialog, IDC_SAVE_ANSI) == BST_CHECKED ? SaveMode::Ansi : SaveMode::Ascii;
            return FALSE;
        case CDN_HELP: ShowHelp(GetParent(dialog), kSaveHelpContext); return TRUE;
        default: return FALSE;
    }
}

// The file name and the choices of the dialog go into the session; nothing when cancelled.
std::optional<std::string> AskForSaveFile(Session& session) {
    Profile& profile = session.profile;
    SaveChoices choices{profile.saveAppend, profile.saveMode};
    std::optional<std::string> path = RunFileDialog({
        .kind = FileDialogKind::Save,
        .owner = WindowOf(session),
        .title = UiStringId::SaveScreenTitle,
        .filter = UiStringId::SaveScreenFilter,
        .filterNumber = 1,
        .initialPath = profile.saveFilename.substr(0, kLongestSaveFilename),
        .defaultExtension = "TXT",
        .flags = OFN_SHOWHELP | OFN_NOREADONLYRETURN,
        .templateName = "SAVESCRN",
        .hook = SaveDialogHook,
        .hookData = &choices,
    });
    if (!path) return std::nullopt;
    profile.saveAppend = choices.append;
    profile.saveMode = choices.mode;
    profile.saveFilename = path->substr(0, kLongestSaveFilename);
    return path;
}

bool Written(Session& session, bool written) {
    if (!written) ShowMessage(&session, UiStringId::ScreenNotWritten, MessageIcon::Warning);
    return written;
}

ByteView AsBytes(const std::string& text) {
    return {reinterpret_cast<const Byte*>(text.data()), text.size()};
}

bool PrintRaw(Session& session) {
    LoadDefaultPrinterSetup(WindowOf(session));
    const std::optional<DefaultPrinter> printer = ReadDefaultPrinter();
    if (!printer) {
        ShowMessageOver(WindowOf(session), UiStringId::NoPrinterForRawPrint, MessageIcon::Information);
        return false;
    }
    std::optional<RawPrintJob> job = RawPrintJob::Open(session, printer->name);
    if (!job) return false;
    const bool written = job->write(AsBytes(ScreenAsText(session, ScreenTextTarget::Printer)));
    return Written(session, job->close() && written);
}

bool WriteToPort(Session& session, int port) {
    const OwnedHandle file = OpenPortFile(port);
    if (!file) return false;
    return Written(session, WriteAll(file.get(), AsBytes(ScreenAsText(session, ScreenTextTarget::Printer))));
}

bool WriteToFile(Session& session, SaveTarget target, SaveOverrides overrides) {
    const Profile& profile = session.profile;
    const bool ask = target == SaveTarget::AskForFile || (profile.saveConfirm && !overrides.noPrompt);
    std::string path = profile.saveFilename;
    if (ask) {
        std::optional<std::string> chosen = AskForSaveFile(session);
        if (!chosen) return false;
        path = std::move(*chosen);
    }
    const bool append = overrides.forceAppend || profile.saveAppend;
    const std::string text = ScreenAsText(session, ScreenTextTarget::File);
    if (!append) {
        // The old file stays as it was unless the new screen is wholly in its place.
        if (ReplaceFileContents(path, AsBytes(text))) return true;
        ShowMessage(&session, UiStringId::SaveFileNotOpened, MessageIcon::Information);
        return false;
    }
    const OwnedHandle file = OpenSaveFile(path, true);
    if (!file) {
        ShowMessage(&session, UiStringId::SaveFileNotOpened, MessageIcon::Information);
        return false;
    }
    return Written(session, WriteAll(file.get(), AsBytes(text)));
}

}  // namespace

OwnedHandle OpenSaveFile(const std::string& path, bool append) {
    if (path.empty()) return {};
    HANDLE file = CreateFile(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                             OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    if (append) SetFilePointer(file, 0, nullptr, FILE_END);
    return OwnedHandle(file);
}

bool SaveScreenText(Session& session, SaveTarget target, SaveOverrides overrides) {
    switch (target) {
        case SaveTarget::RawPrinter: return PrintRaw(session);
        case SaveTarget::Lpt1:
        case SaveTarget::Lpt2:
        case SaveTarget::Lpt3: return WriteToPort(session, static_cast<int>(target));
        case SaveTarget::AskForFile:
        case SaveTarget::SaveFile: return WriteToFile(session, target, overrides);
    }
    return false;
}

}  // namespace vantro
