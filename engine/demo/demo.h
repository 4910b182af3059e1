// Demo playback: a file of recorded host data shown as if the host had sent it.
#pragma once

#include <string>

#include "engine/session.h"

namespace vantro {

// The whole file is one record for the interpreter of the session's type. Tells the user when the file
// cannot be opened; a file larger than any host record is left alone.
void ShowDemoFile(Session& session, const std::string& path);

}  // namespace vantro
