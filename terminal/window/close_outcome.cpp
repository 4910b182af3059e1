#include "terminal/window/close_outcome.h"

namespace vantro {

CloseOutcome DecideClose(const CloseFacts& facts) {
    if (facts.startQueueRunning) return CloseOutcome::NextQueuedStart;
    const bool byHost = facts.reason == CloseReason::Host;
    if (facts.reason == CloseReason::DisconnectOnly || facts.windowDisabled ||
        (byHost && facts.onDisconnect == DisconnectAction::KeepWindow))
        return CloseOutcome::KeepWindow;
    if (facts.anotherSessionExists || !byHost || facts.silentConnect ||
        facts.onDisconnect != DisconnectAction::OfferNewSession)
        return CloseOutcome::DestroyWindow;
    return CloseOutcome::OfferNewSession;
}

}  // namespace vantro
