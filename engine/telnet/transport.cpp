#include "engine/telnet/transport.h"

#include <utility>

#include "engine/frontend.h"
#include "engine/telnet/connection.h"
#include "engine/telnet/line_mode.h"
#include "engine/telnet/receive.h"
#include "engine/trace.h"
#include "shared/system_settings.h"

namespace vantro {

void SessionConnected(Session& session) {
    tprintf("[%i] NVT terminal type mode\r\n", session.number());
    SessionControlBlock& block = session.block();
    block.paint.updatesAllowed = true;
    block.identity.connectionNumber = session.number() + 1;
    block.screen.error = DataStreamError::None;
    block.screen.connecting = false;
    InvalidateSession(session);
}

ReceiveResult ReceiveFromHost(Session& session, ByteView bytes) {
    if (Settings().hexDumps) TraceHexDump("Recv completed. Data follows:", bytes);
    Connection& connection = ConnectionOf(session);
    const bool nested = std::exchange(connection.inReceive, true);
    const ReceiveResult result = TelnetReceive(session, bytes);
    if (!nested) NetSetInReceive(session, false);
    return result;
}

HostCloseAction ActionOnHostClose(const Session& session, bool withError) {
    if (Settings().testMode) return HostCloseAction::Close;
    const bool restart = session.profile.onDisconnect == DisconnectAction::Reconnect &&
                         (!withError || Settings().allowErrorRestart);
    return restart ? HostCloseAction::Restart : HostCloseAction::Close;
}

void ShowConnectionClosed(Session& session) {
    if (!session.isVt() || session.profile.onDisconnect != DisconnectAction::KeepWindow) return;
    const std::string text = GetUiString(UiStringId::ConnectionClosed);
    const std::string blanks(text.size(), ' ');
    const std::string lines = blanks + "\r\n" + text + blanks + "\r\n";
    // Shown as the host would have sent it, also once the connection is gone.
    const bool wasOnline = std::exchange(session.block().vt.online, true);
    NvtDisplay(session, AsBytes(lines));
    session.block().vt.online = wasOnline;
    VtRefreshScreen(session);
}

bool IsConnectTimeoutTick(int connectTimeoutSeconds, int tick) {
    return connectTimeoutSeconds * 1000 / kConnectProgressTickMs == tick + 1;
}

void ForgetConnection(Session& session) {
    Connection& connection = ConnectionOf(session);
    connection.ourOptions.reset();
    connection.peerOptions.reset();
    connection.blockMode = false;
    connection.receiveState = ReceiveState::Disconnected;
    Bytes().swap(connection.record);
    connection.recordTooLong = false;
    connection.subnegotiation.clear();
    connection.sendQueue.clear();
    connection.heldRead.reset();
    connection.heldCloseError.reset();
}

}  // namespace vantro
