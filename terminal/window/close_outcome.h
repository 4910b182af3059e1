// Whether a session window that closes stays, goes or offers a new session.
#pragma once

#include "engine/frontend.h"
#include "shared/profile.h"

namespace vantro {

struct CloseFacts {
    CloseReason reason = CloseReason::User;
    DisconnectAction onDisconnect = DisconnectAction::KeepWindow;
    bool startQueueRunning = false;
    bool windowDisabled = false;  // a modal dialog runs over it
    bool anotherSessionExists = false;
    bool silentConnect = false;
};

enum class CloseOutcome {
    NextQueuedStart,  // the window waits for the next queued start
    KeepWindow,       // open and disconnected
    DestroyWindow,
    OfferNewSession,  // the new-session dialog opens in the same window
};

CloseOutcome DecideClose(const CloseFacts& facts);

}  // namespace vantro
