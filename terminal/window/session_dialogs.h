// The small dialogs of a session window: confirming a close, the password, and messages from the host.
#pragma once

#include <windows.h>

#include "engine/session.h"

namespace vantro {

bool ConfirmCloseSession(HWND owner);

// The handler of UM_HOSTMESSAGE: the block holds the message text and is freed here.
void ShowHostMessage(Session& session, HGLOBAL text);

}  // namespace vantro
