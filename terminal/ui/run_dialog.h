// The dialog that starts any program from a session, and the chooser of a program file that it shares
// with the options.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/session.h"

namespace vantro {

// "RUN", modal over the session's window.
void ShowRunDialog(Session& session);

// The system's open-file dialog for a program file, starting at the path given.
std::optional<std::string> ChooseFile(HWND owner, std::string_view initialPath);

// The path as it fits: while it does not, its folder loses its last part and "\...\" stands for what went.
std::string FitPath(std::string_view path, const std::function<bool(std::string_view)>& fits);
// Shows the path in a control, shortened to the control's width.
void FitPathToControl(HWND control, std::string_view path);

}  // namespace vantro
