// The system's open-file and save-file dialogs.
#pragma once

#include <windows.h>

#include <commdlg.h>

#include <optional>
#include <string>
#include <string_view>

#include "shared/ui_string_id.h"

namespace vantro {

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    HWND owner = nullptr;
    UiStringId title{};
    UiStringId filter{};
    int filterNumber = 1;
    std::string initialPath;
    const char* defaultExtension = nullptr;
    DWORD flags = 0;  // OFN_HIDEREADONLY and OFN_NOCHANGEDIR are always added

    // Controls to add, from a template of the language library. The hook finds hookData in lCustData.
    const char* templateName = nullptr;
    LPOFNHOOKPROC hook = nullptr;
    void* hookData = nullptr;
};

// Nothing when the user cancels.
std::optional<std::string> RunFileDialog(const FileDialogRequest& request);

// The open-file dialog for macro files, starting from the path given; the chosen path, or empty when none
// was chosen.
std::string ChooseMacroFile(HWND owner, std::string_view initialPath = {});

}  // namespace vantro
