#include "engine/telnet/connection.h"

#include <utility>

#include "engine/frontend.h"
#include "engine/session.h"
#include "engine/telnet/socket_errors.h"
#include "shared/system_settings.h"
#include "shared/text.h"

namespace vantro {

Connection& ConnectionOf(Session& session) {
    return session.state<Connection>();
}

bool IsSilent(const Session& session) {
    return session.block().api.silentConnect || Settings().silentConnect;
}

void ReportSocketError(Session& session, UiStringId text, int error) {
    Connection& connection = ConnectionOf(session);
    // The connection is gone: nothing that waits for it can go out any more.
    connection.sendQueue.clear();
    if (std::exchange(connection.closeRequested, true)) return;
    if (error != kSocketBadFile && !IsSilent(session)) {
        ShowMessage(&session, Format(GetUiString(text).c_str(), error), MessageIcon::Error);
    }
    CloseSession(session, CloseReason::Host);
}

}  // namespace vantro
