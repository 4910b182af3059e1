// The private PC-services structured field, with which a host application asks the PC to print, to run a
// command line, or to start a receive or a send. Nothing but printing happens unseen: each request needs
// its feature enabled and, unless the profile says otherwise, the user's yes.
#pragma once

#include "engine/session.h"
#include "shared/bytes.h"

namespace vantro {

// The whole structured field, from its length.
void RunPcService(Session& session, ByteView field);

}  // namespace vantro
