// Demo playback: a file of recorded host data shown as if the host had sent it.
#pragma once

#include <string>

#include "shared/bytes.h"

namespace vantro {

class Session;

// The whole file is one record for the interpreter of the session's type. Tells the user when the file
// cannot be opened.
void ShowDemoFile(Session& session, const std::string& path);

// The recorded bytes, without the record prefix.
void FeedDemoRecord(Session& session, ByteView recorded);

}  // namespace vantro
