#include "engine/host/transport.h"

#include <algorithm>
#include <new>
#include <utility>

#include "engine/frontend.h"
#include "engine/host/line_mode.h"
#include "engine/host/receive.h"
#include "engine/screen/changes.h"
#include "engine/screen/presentation_space.h"
#include "engine/telnet/connection.h"
#include "engine/telnet/socket_errors.h"
#include "engine/tn3270/interpreter.h"
#include "engine/trace.h"
#include "engine/vt/vt_codes.h"
#include "engine/vt/vt_executor.h"
#include "engine/vt/vt_terminal.h"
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

ReadOutcome ReadFromHost(Session& session, const SocketRead& read, ReceiveResult& result) {
    result = ReceiveResult::Closed;
    Bytes buffer;
    try {
        buffer.resize(std::max(Settings().maxReceiveSize, 1));
    } catch (const std::bad_alloc&) {
        tprintf("[%i] Unable to allocate memory for Recv\r\n", session.number());
        return ReadOutcome::NoMemory;
    }
    const SocketReadResult received = read(buffer);
    tprintf("[%i] Socket Recv. Session %s, Rc: %i, WSA Rc %i, Input Size %i\r\n", session.number(),
            session.profile.name.c_str(), received.error != 0 ? -1 : static_cast<int>(received.count),
            received.error, static_cast<int>(buffer.size()));
    result = ReceiveResult::NoData;
    ConnectionOf(session).moreWaiting = received.error == 0 && received.moreWaiting;
    if (received.error == kSocketWouldBlock) return ReadOutcome::Nothing;
    if (received.error != 0) {
        result = ReceiveResult::Closed;
        ReportSocketError(session, UiStringId::ReceiveFailed, received.error);
        return ReadOutcome::Failed;
    }
    // Nothing read: the close event follows.
    if (received.count == 0) return ReadOutcome::Nothing;
    result = ReceiveFromHost(session, ByteView(buffer).first(std::min(received.count, buffer.size())));
    return ReadOutcome::Bytes;
}

HostCloseStep OnHostClosed(Session& session, int error, const SocketRead& read) {
    Connection& connection = ConnectionOf(session);
    if (connection.hostClosed) return HostCloseStep::Ignored;
    if (connection.inReceive) {
        connection.heldCloseError = error;
        return HostCloseStep::Held;
    }
    ReceiveResult result = ReceiveResult::NoData;
    ReadOutcome outcome = ReadOutcome::Bytes;
    while (outcome == ReadOutcome::Bytes && connection.receiveState != ReceiveState::Disconnected) {
        outcome = ReadFromHost(session, read, result);
    }
    if (outcome != ReadOutcome::Nothing || connection.receiveState == ReceiveState::Disconnected ||
        connection.hostClosed) {
        return HostCloseStep::Ignored;
    }
    connection.hostClosed = true;
    if (connection.closeRequested) return HostCloseStep::Ignored;
    tprintf("[%i] Shutting session %s down from host. Socket Rc %i\r\n", session.number(),
            session.profile.name.c_str(), error);
    return ActionOnHostClose(session, error != 0) == HostCloseAction::Restart ? HostCloseStep::Restart
                                                                              : HostCloseStep::Close;
}

std::optional<int> TakeHeldClose(Session& session) {
    return std::exchange(ConnectionOf(session).heldCloseError, std::nullopt);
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

std::string FirstHost(std::string_view hostList) {
    return std::string(hostList.substr(0, hostList.find(';')));
}

std::optional<std::string> RemainingHosts(std::string_view hostList) {
    const std::size_t separator = hostList.find(';');
    if (separator == std::string_view::npos || separator + 1 >= hostList.size()) return std::nullopt;
    return std::string(hostList.substr(separator + 1));
}

bool IsConnectTimeoutTick(int connectTimeoutSeconds, int tick) {
    return connectTimeoutSeconds * 1000 / kConnectProgressTickMs == tick + 1;
}

void ForgetConnection(Session& session) {
    Connection& connection = ConnectionOf(session);
    connection.ourOptions.reset();
    connection.peerOptions.reset();
    connection.receiveState = ReceiveState::Disconnected;
    Bytes().swap(connection.record);
    connection.recordTooLong = false;
    connection.subnegotiation.clear();
    connection.sendQueue.clear();
    connection.heldRead.reset();
    connection.heldCloseError.reset();
}

void ResetScreenForRestart(Session& session) {
    ClearPresentationSpace(session, true, false);
    if (!session.isVt()) {
        SwitchScreenSize(session, true);
    } else if (session.profile.vtResetOnRestart) {
        VtExecute(session, ToInt(VtCode::HardReset), {});
    }
}

}  // namespace vantro
