#include "terminal/ui/run_dialog.h"

#include <windows.h>

#include <array>

#include "language/ids/run_dialog.h"
#include "shared/win32/handles.h"
#include "terminal/ui/dialog.h"
#include "terminal/ui/file_dialog.h"
#include "terminal/ui/language.h"
#include "terminal/ui/message_box.h"
#include "terminal/ui/session_windows.h"

namespace vantro {
namespace {

constexpr int kRunHelpContext = 31490;
constexpr std::size_t kMaxCommandLine = 255;
constexpr std::size_t kShortestFittedPath = 5;

struct ShowChoice {
    int control;
    int showCommand;
};

constexpr std::array<ShowChoice, 3> kShowChoices{{
    {IDC_RUN_NORMAL, SW_SHOWNORMAL},
    {IDC_RUN_MINIMIZED, SW_SHOWMINIMIZED},
    {IDC_RUN_MAXIMIZED, SW_SHOWMAXIMIZED},
}};

// Whether the text fits the width of the control, measured in the control's own font.
bool FitsControl(HWND control, std::string_view text) {
    RECT client{};
    GetClientRect(control, &client);
    const WindowDc dc(control);
    const HFONT font = reinterpret_cast<HFONT>(SendMessage(control, WM_GETFONT, 0, 0));
    const HGDIOBJ previous = font ? SelectObject(dc.get(), font) : nullptr;
    SIZE size{};
    GetTextExtentPoint32(dc.get(), text.data(), static_cast<int>(text.size()), &size);
    if (previous) SelectObject(dc.get(), previous);
    return size.cx <= client.right;
}

class RunDialog : public Dialog {
public:
    RunDialog() : Dialog("RUN", kRunHelpContext) {}

private:
    void onInit() override {
        control(IDC_RUN_COMMAND).send(CB_LIMITTEXT, kMaxCommandLine + 1);
        char folder[MAX_PATH] = {};
        GetCurrentDirectory(sizeof folder, folder);
        const std::string current = std::string(folder).substr(0, kMaxCommandLine);
        const HWND shown = control(IDC_RUN_DIRECTORY).window();
        control(IDC_RUN_DIRECTORY).setText(FitPath(current, [&](std::string_view text) {
            return FitsControl(shown, text);
        }));
        control(IDC_RUN_NORMAL).setChecked(true);
    }

    void onCommand(int id, int) override {
        if (id != IDC_RUN_BROWSE) return;
        FileDialogRequest request;
        request.owner = window();
        request.title = UiStringId::ChooseProgramTitle;
        request.filter = UiStringId::ProgramFileFilter;
        request.filterNumber = 2;
        request.flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
        if (const std::optional<std::string> path = RunFileDialog(request))
            control(IDC_RUN_COMMAND).setText(path->substr(0, kMaxCommandLine));
    }

    void onOk() override {
        const std::string command = control(IDC_RUN_COMMAND).text().substr(0, kMaxCommandLine);
        int showCommand = SW_SHOWNORMAL;
        for (const ShowChoice& choice : kShowChoices) {
            if (control(choice.control).isChecked()) showCommand = choice.showCommand;
        }
        constexpr UINT kFirstSuccess = 32;
        if (WinExec(command.c_str(), static_cast<UINT>(showCommand)) < kFirstSuccess)
            ShowMessageOver(window(), FormatUiString(UiStringId::ProgramNotStarted, command),
                            MessageIcon::Error);
        end(IDOK);
    }
};

}  // namespace

void ShowRunDialog(Session& session) {
    RunDialog().runModal(WindowOf(session));
}

std::string FitPath(std::string_view path, const std::function<bool(std::string_view)>& fits) {
    if (path.size() < kShortestFittedPath) return std::string(path);
    const std::size_t driveLength = path.size() >= 2 && path[1] == ':' ? 2 : 0;
    const std::string_view drive = path.substr(0, driveLength);
    const std::size_t nameStart = path.find_last_of('\\');
    if (nameStart == std::string_view::npos || nameStart < driveLength) return std::string(path);
    std::string_view folders = path.substr(driveLength, nameStart - driveLength);
    const std::string_view name = path.substr(nameStart + 1);
    std::string text(path);
    while (!fits(text)) {
        const std::size_t cut = folders.find_last_of('\\');
        if (cut == std::string_view::npos) break;
        folders = folders.substr(0, cut);
        text = std::string(drive) + std::string(folders) + "\\...\\" + std::string(name);
    }
    return text;
}

}  // namespace vantro
