// The dialog that starts any program from a session.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/session.h"

namespace vantro {

void ShowRunDialog(Session& session);

// The path as it fits where `fits` says: the folders nearest the drive go first, replaced by "\...\".
// A path that never fits is left at its shortest form.
std::string FitPath(std::string_view path, const std::function<bool(std::string_view)>& fits);

}  // namespace vantro
