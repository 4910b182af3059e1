#include "terminal/ui/file_dialog.h"

#include <cderr.h>

#include "terminal/ui/language.h"

namespace vantro {

std::optional<std::string> RunFileDialog(const FileDialogRequest& request) {
    const std::string title = GetUiString(request.title);
    const std::string filter = CrToNul(GetUiString(request.filter));
    char path[MAX_PATH];
    StoreText(path, request.initialPath);

    OPENFILENAME dialog{.lStructSize = sizeof dialog};
    dialog.hwndOwner = request.owner;
    dialog.hInstance = LanguageModule();
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = request.filterNumber;
    dialog.lpstrFile = path;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrTitle = title.c_str();
    dialog.lpstrDefExt = request.defaultExtension;
    dialog.lpTemplateName = request.templateName;
    dialog.lpfnHook = request.hook;
    dialog.lCustData = reinterpret_cast<LPARAM>(request.hookData);
    dialog.Flags = request.flags | OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (request.templateName) dialog.Flags |= OFN_ENABLETEMPLATE;
    if (request.hook) dialog.Flags |= OFN_ENABLEHOOK;

    const auto run = request.kind == FileDialogKind::Open ? GetOpenFileName : GetSaveFileName;
    if (run(&dialog)) return path;
    if (CommDlgExtendedError() != FNERR_INVALIDFILENAME) return std::nullopt;
    path[0] = '\0';
    return run(&dialog) ? std::optional<std::string>(path) : std::nullopt;
}

std::string ChooseMacroFile(HWND owner, std::string_view initialPath) {
    FileDialogRequest request;
    request.kind = FileDialogKind::Open;
    request.owner = owner;
    request.title = UiStringId::RunMacroTitle;
    request.filter = UiStringId::MacroFileFilter;
    request.filterNumber = 2;
    request.initialPath = initialPath;
    request.defaultExtension = "SCB";
    request.flags = OFN_FILEMUSTEXIST;
    return RunFileDialog(request).value_or(std::string());
}

}  // namespace vantro
