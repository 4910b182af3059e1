// The dialogs that the installation asks with.
#include <windows.h>
// After the line above.
#include <commdlg.h>
#include <dlgs.h>

#include <memory>

#include "installer/installer_ids.h"
#include "installer/installer_window.h"
#include "installer/progman_client.h"
#include "shared/text.h"
#include "shared/win32/dialog_window.h"

namespace vantro::installer {
namespace {

constexpr std::size_t kLongestFolder = 512;
constexpr std::size_t kLongestGroup = 256;
constexpr char kDefaultGroup[] = "VANTRO";
constexpr char kSourceFile[] = "install.dat";
// The folder picker gives a file of the folder chosen; this one need not exist.
constexpr char kDestinationFile[] = "VANTRO.DIR";
constexpr int kDialogOffset = 0;

bool IsFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributes(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsDriveOnly(std::string_view path) {
    return path.size() == 2 && path[1] == ':';
}

HMODULE Module() {
    return GetModuleHandle(nullptr);
}

class FolderDialog : public DialogWindow {
public:
    FolderDialog(std::string_view prompt, std::string_view initial, std::string_view browseFile)
        : DialogWindow(Module(), "DLG_GETDIR"), prompt_(prompt), folder_(initial), browseFile_(browseFile) {}

    const std::string& folder() const { return folder_; }

private:
    void onInit() override {
        CenterDialog(window(), kDialogOffset);
        control(IDC_INSTALL_PROMPT).setText(prompt_);
        control(IDC_INSTALL_FOLDER).limitText(kLongestFolder);
        control(IDC_INSTALL_FOLDER).setText(folder_);
        control(IDC_INSTALL_FOLDER).focus();
    }
    void onOk() override {
        folder_ = control(IDC_INSTALL_FOLDER).text();
        end(IDOK);
    }
    void onCancel() override {
        if (ConfirmExit(window())) end(0);
    }
    void onCommand(int id, int) override {
        if (id != IDC_INSTALL_BROWSE) return;
        const std::optional<std::string> chosen =
            BrowseForFolder(window(), control(IDC_INSTALL_FOLDER).text(), browseFile_);
        if (chosen) control(IDC_INSTALL_FOLDER).setText(*chosen);
    }

    std::string prompt_;
    std::string folder_;
    std::string browseFile_;
};

class GroupDialog : public DialogWindow {
public:
    GroupDialog() : DialogWindow(Module(), "DLG_GETGROUP") {}

    const std::string& group() const { return group_; }

private:
    void onInit() override {
        CenterDialog(window(), kDialogOffset);
        const Control combo = control(IDC_INSTALL_GROUP);
        ProgmanListGroups(combo.window());
        combo.limitText(kLongestGroup);
        combo.setText(kDefaultGroup);
        combo.focus();
    }
    void onOk() override {
        const Control combo = control(IDC_INSTALL_GROUP);
        std::string text = combo.text().substr(0, kLongestGroup);
        if (text.empty()) text = combo.selectedText().value_or("");
        if (text.empty()) text = kDefaultGroup;
        // Program Manager takes the name inside a quoted command.
        if (!IsQuotable(text)) {
            MessageBox(window(), "A group name cannot contain double quotes or brackets.", kInstallerCaption,
                       MB_OK | MB_ICONEXCLAMATION);
            combo.focus();
            return;
        }
        group_ = text;
        end(IDOK);
    }
    void onCancel() override {
        if (ConfirmExit(window())) end(0);
    }
    void onCommand(int id, int notification) override {
        if (id == IDC_INSTALL_GROUP && notification == CBN_DBLCLK) onOk();
    }

    std::string group_;
};

class NewSourceDialog : public DialogWindow {
public:
    explicit NewSourceDialog(std::string_view source)
        : DialogWindow(Module(), "IDD_NEWSOURCE"), source_(source) {}

    const std::string& source() const { return source_; }

private:
    void onInit() override {
        CenterDialog(window(), kDialogOffset);
        control(IDC_NEWSOURCE_DRIVE).setText(source_);
        control(IDC_NEWSOURCE_DRIVE).focus();
    }
    void onOk() override { onContinue(); }
    void onCancel() override { onExit(); }
    void onCommand(int id, int) override {
        if (id == IDC_NEWSOURCE_CONTINUE) onContinue();
        if (id == IDC_NEWSOURCE_EXIT) onExit();
    }
    void onContinue() {
        const std::string text = control(IDC_NEWSOURCE_DRIVE).text();
        const char drive = text.empty() ? '\0' : text.front();
        const char letter = static_cast<char>(drive & ~0x20);
        if (letter < 'A' || letter > 'Z') {
            MessageBox(window(), "Please enter a valid drive letter.", "VANTRO", MB_OK | MB_ICONEXCLAMATION);
            control(IDC_NEWSOURCE_DRIVE).focus();
            return;
        }
        source_ = Format("%c:\\", letter);
        end(IDC_NEWSOURCE_CONTINUE);
    }
    void onExit() {
        if (!ConfirmExit(window())) return;
        end(IDC_NEWSOURCE_EXIT);
        PostQuitMessage(0);
    }

    std::string source_;
};

class CopyDialogWindow : public DialogWindow {
public:
    CopyDialogWindow() : DialogWindow(Module(), "DLG_COPY") {}

private:
    void onInit() override { CenterDialog(window(), kDialogOffset); }
    void onCancel() override {
        if (ConfirmExit(window())) end(0);
    }
};

std::unique_ptr<CopyDialogWindow> copyDialog;

// Sets the prompt of the folder picker, which its template leaves empty.
UINT_PTR CALLBACK BrowseHook(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    if (message != WM_INITDIALOG) return FALSE;
    const auto* request = reinterpret_cast<const OPENFILENAME*>(lParam);
    SetDlgItemText(dialog, IDC_BROWSE_PROMPT, reinterpret_cast<const char*>(request->lCustData));
    CenterDialog(dialog, kDialogOffset);
    return TRUE;
}

}  // namespace

std::optional<std::string> AskFolder(HWND owner, std::string_view prompt, std::string_view initial,
                                     std::string_view browseFile) {
    FolderDialog dialog(prompt, initial, browseFile);
    if (dialog.runModal(owner) != IDOK) return std::nullopt;
    return dialog.folder();
}

std::optional<std::string> BrowseForFolder(HWND owner, std::string_view initial, std::string_view file) {
    const bool forSource = EqualsIgnoringCase(file, kSourceFile);
    const char* prompt = forSource ? "Please help me locate the source files directory!"
                                   : "Where do you want to install this program?";
    char path[MAX_PATH] = {};
    const std::string_view name = file.empty() ? std::string_view(kDestinationFile) : file;
    name.substr(0, sizeof path - 1).copy(path, sizeof path - 1);
    // A destination that is not made yet opens at the nearest folder that is there.
    std::string folder(initial);
    while (!folder.empty() && !IsFolder(folder)) {
        const std::size_t backslash = folder.find_last_of("\\/");
        folder.resize(backslash == std::string::npos ? 0 : backslash);
        if (IsDriveOnly(folder)) folder += '\\';
    }
    OPENFILENAME request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.hInstance = Module();
    request.lpstrFilter = "All Files (*.*)\0*.*\0";
    request.lpstrFile = path;
    request.nMaxFile = sizeof path;
    request.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    request.lpstrTitle = "Locate";
    request.Flags = OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    request.lCustData = reinterpret_cast<LPARAM>(prompt);
    request.lpfnHook = BrowseHook;
    request.lpTemplateName = forSource ? "DLG_GETSRCDIR" : "DLG_BROWSE";
    if (!GetOpenFileName(&request)) return std::nullopt;
    std::string chosen = path;
    const std::size_t backslash = chosen.rfind('\\');
    if (backslash != std::string::npos) chosen.resize(backslash);
    if (IsDriveOnly(chosen)) chosen += '\\';
    return chosen;
}

std::optional<std::string> AskGroup(HWND owner) {
    GroupDialog dialog;
    if (dialog.runModal(owner) != IDOK) return std::nullopt;
    return dialog.group();
}

std::optional<std::string> AskNewSource(HWND owner, std::string_view source) {
    NewSourceDialog dialog(source);
    if (dialog.runModal(owner) != IDC_NEWSOURCE_CONTINUE) return std::nullopt;
    return dialog.source();
}

HWND OpenCopyDialog(HWND owner) {
    copyDialog = std::make_unique<CopyDialogWindow>();
    const HWND window = copyDialog->createModeless(owner);
    if (window) ShowWindow(window, SW_SHOW);
    return window;
}

void CloseCopyDialog() {
    copyDialog.reset();
}

HWND CopyDialog() {
    return copyDialog ? copyDialog->window() : nullptr;
}

HWND CopyProgressText() {
    return GetDlgItem(CopyDialog(), IDC_INSTALL_PROGRESS);
}

}  // namespace vantro::installer
