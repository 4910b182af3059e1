#include "terminal/ui/run_dialog.h"

#include <array>

#include "engine/frontend.h"
#include "language/ids/run_dialog.h"
#include "terminal/ui/dialog.h"
#include "terminal/ui/file_dialog.h"
#include "terminal/ui/language.h"
#include "terminal/ui/session_windows.h"

namespace vantro {
namespace {

constexpr int kRunHelpContext = 31490;
constexpr std::size_t kCommandLimit = 256;
constexpr std::size_t kCommandUsed = 255;
constexpr std::size_t kShortestFitted = 5;
constexpr UINT kFirstFailure = 32;
constexpr int kProgramFilter = 2;

struct ShowMode {
    int control;
    int show;
};
constexpr ShowMode kShowModes[] = {{IDC_RUN_NORMAL, SW_SHOWNORMAL},
                                   {IDC_RUN_MINIMIZED, SW_SHOWMINIMIZED},
                                   {IDC_RUN_MAXIMIZED, SW_SHOWMAXIMIZED}};

std::string CurrentFolder() {
    std::array<char, kCommandUsed + 1> folder{};
    const DWORD length = GetCurrentDirectory(static_cast<DWORD>(folder.size()), folder.data());
    return length > 0 && length < folder.size() ? std::string(folder.data(), length) : std::string();
}

class RunDialog : public Dialog {
public:
    explicit RunDialog(Session& session) : Dialog("RUN", kRunHelpContext), session_(session) {}

protected:
    void onInit() override {
        control(IDC_RUN_COMMAND).limitText(kCommandLimit);
        FitPathToControl(control(IDC_RUN_FOLDER).window(), CurrentFolder());
        CheckRadioGroup(window(), std::array{IDC_RUN_NORMAL, IDC_RUN_MINIMIZED, IDC_RUN_MAXIMIZED},
                        IDC_RUN_NORMAL);
    }

    void onCommand(int id, int) override {
        if (id != IDC_RUN_BROWSE) return;
        if (const std::optional<std::string> path = ChooseFile(window(), control(IDC_RUN_COMMAND).text()))
            control(IDC_RUN_COMMAND).setText(*path);
    }

    void onOk() override {
        const std::string command = control(IDC_RUN_COMMAND).text().substr(0, kCommandUsed);
        int show = SW_SHOWNORMAL;
        for (const ShowMode& mode : kShowModes) {
            if (control(mode.control).isChecked()) show = mode.show;
        }
        // Running what the user typed is the dialog's job.
        if (WinExec(command.c_str(), static_cast<UINT>(show)) < kFirstFailure)
            ShowMessage(&session_, FormatUiString(UiStringId::ProgramNotStarted, command),
                        MessageIcon::Error);
        end(IDOK);
    }

private:
    Session& session_;
};

}  // namespace

void ShowRunDialog(Session& session) {
    RunDialog(session).runModal(WindowOf(session));
}

std::optional<std::string> ChooseFile(HWND owner, std::string_view initialPath) {
    FileDialogRequest request;
    request.owner = owner;
    request.title = UiStringId::ChooseProgramTitle;
    request.filter = UiStringId::ProgramFileFilter;
    request.filterNumber = kProgramFilter;
    request.initialPath = std::string(initialPath);
    request.flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    return RunFileDialog(request);
}

std::string FitPath(std::string_view path, const std::function<bool(std::string_view)>& fits) {
    if (path.size() < kShortestFitted) return std::string(path);
    const std::string_view drive =
        path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : std::string_view();
    const std::string_view rest = path.substr(drive.size());
    const std::size_t slash = rest.find_last_of('\\');
    std::string_view folder = slash == std::string_view::npos ? std::string_view() : rest.substr(0, slash);
    const std::string_view last = slash == std::string_view::npos ? rest : rest.substr(slash + 1);
    std::string text(path);
    while (!fits(text)) {
        const std::size_t cut = folder.find_last_of('\\');
        if (cut == std::string_view::npos) break;
        folder = folder.substr(0, cut);
        text = std::string(drive) + std::string(folder) + "\\...\\" + std::string(last);
    }
    return text;
}

void FitPathToControl(HWND control, std::string_view path) {
    RECT client{};
    GetClientRect(control, &client);
    HDC dc = GetDC(control);
    const HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessage(control, WM_GETFONT, 0, 0)));
    const std::string text = FitPath(path, [&](std::string_view candidate) {
        SIZE size{};
        GetTextExtentPoint32(dc, candidate.data(), static_cast<int>(candidate.size()), &size);
        return size.cx <= client.right - client.left;
    });
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    SetWindowText(control, text.c_str());
}

}  // namespace vantro
