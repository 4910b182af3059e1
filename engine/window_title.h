// The title of a session's window, made of the parts that its profile switches on.
#pragma once

#include <string>

#include "engine/session.h"

namespace vantro {

std::string ComposeWindowTitle(const Session& session);

// How a session is listed in the Window menu: its letter and the text.
std::string WindowMenuEntry(const Session& session, std::string_view text);

}  // namespace vantro
