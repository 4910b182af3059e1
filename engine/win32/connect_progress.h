// The window that shows that a session is connecting, with its Cancel button. There is one for the
// whole program.
#pragma once

#include <string_view>

#include "engine/session.h"

namespace vantro {

// Shows the progress of a connect to the host, or restarts the count of the one that is shown.
void ShowConnectProgress(Session& session, std::string_view host);

enum class ProgressClose {
    Internal,  // the connect went on or ended by itself
    Cancel,    // as the Cancel button: the connect failed
};

// Nothing when the window is not shown, or shown for another session when one is given.
void CloseConnectProgress(ProgressClose how, const Session* forSession = nullptr);
void StopConnectProgressTimer();

}  // namespace vantro
