#include "engine/win32/sockets.h"

// winsock2.h must come before windows.h, which sockets.h brings.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <map>
#include <new>

#include "engine/frontend.h"
#include "engine/host/negotiation.h"
#include "engine/host/transport.h"
#include "engine/session_table.h"
#include "engine/telnet/connection.h"
#include "engine/telnet/socket_errors.h"
#include "engine/tn3270/interpreter.h"
#include "engine/trace.h"
#include "engine/win32/connect_progress.h"
#include "shared/system_settings.h"
#include "shared/text.h"
#include "terminal/ui/message_box.h"
#include "terminal/ui/message_pump.h"
#include "terminal/ui/messages.h"
#include "terminal/ui/session_windows.h"
#include "terminal/ui/window_menu.h"

namespace vantro {
namespace {

constexpr std::size_t kMaxHostHistory = 15;
constexpr std::size_t kMaxHistoryHost = 48;
constexpr long kSocketEvents = FD_READ | FD_WRITE | FD_CONNECT | FD_CLOSE;
// A host that refuses a session that reconnects is tried again after this pause, not at once.
constexpr UINT kReconnectPause = 1500;

std::map<UINT_PTR, SessionRef> pendingRetries;

void CALLBACK RetryRefusedHost(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    const auto retry = pendingRetries.find(timer);
    if (retry == pendingRetries.end()) return;
    Session* session = retry->second.get();
    pendingRetries.erase(retry);
    if (session && !session->isClosed()) NetTryNextAddress(*session);
}

void RetryAfterPause(Session& session) {
    if (const UINT_PTR timer = SetTimer(nullptr, 0, kReconnectPause, RetryRefusedHost)) {
        pendingRetries[timer] = SessionRef(session);
    }
}

bool winsockStarted = false;

// The local host's address, for the device query reply of the 3270 host; most significant byte first.
std::uint32_t localAddress = 0;
std::vector<std::string> hostHistory;

const char* NameOf(const Session& session) {
    return session.profile.name.c_str();
}

SOCKET SocketOf(const Connection& connection) {
    return static_cast<SOCKET>(connection.socket);
}

std::string DottedAddress(std::uint32_t address) {
    in_addr in{};
    in.s_addr = address;
    return inet_ntoa(in);
}

void CloseSocket(Session& session, Connection& connection) {
    if (connection.socket == kNoSocket) return;
    const SOCKET socket = SocketOf(connection);
    if (const HWND window = WindowOf(session)) WSAAsyncSelect(socket, window, 0, 0);
    const int result = closesocket(socket);
    tprintf("[%i] Socket Close. Session %s, Rc: %i\r\n", session.number(), NameOf(session), result);
    connection.socket = kNoSocket;
}

void RememberHost(const std::string& host) {
    const bool known = std::any_of(hostHistory.begin(), hostHistory.end(), [&](const std::string& stored) {
        return EqualsIgnoringCase(stored, host);
    });
    if (!known && hostHistory.size() < kMaxHostHistory)
        hostHistory.push_back(host.substr(0, kMaxHistoryHost));
}

void PrepareSessionForConnect(Session& session) {
    SessionControlBlock& block = session.block();
    block.identity.lastFunction = FunctionCode::Backspace;
    block.screen.connecting = true;
    block.screen.hostDataReceived = false;
    block.vt.negotiationSeen = false;
    block.options.blockMode = false;
    if (session.profile.rerunAutoQuickKey) block.screen.autoQuickKeyDone = false;
    block.screen.error = DataStreamError::None;
    block.vt.localEcho = true;
    SetKeyboardLock(session, session.isVt() ? KeyboardLock::Free : KeyboardLock::WaitingForHost);
}

std::vector<std::uint32_t> ResolveHost(const std::string& host) {
    const unsigned long dotted = inet_addr(host.c_str());
    if (dotted != INADDR_NONE) return {static_cast<std::uint32_t>(dotted)};
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    std::vector<std::uint32_t> addresses;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) return addresses;
    for (const addrinfo* entry = found; entry && addresses.size() < kMaxAddresses; entry = entry->ai_next) {
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
        const std::uint32_t value = address->sin_addr.s_addr;
        if (std::find(addresses.begin(), addresses.end(), value) == addresses.end())
            addresses.push_back(value);
    }
    freeaddrinfo(found);
    return addresses;
}

void ConnectFailed(Session& session, Connection& connection, UiStringId text, std::optional<int> error) {
    CloseSocket(session, connection);
    if (!IsSilent(session)) {
        const std::string message = error ? Format(GetUiString(text).c_str(), *error) : GetUiString(text);
        ShowMessage(&session, message, MessageIcon::Error);
    }
    CloseConnectProgress(ProgressClose::Internal, &session);
    CloseSession(session, CloseReason::Host);
}

// Starts the connect to one address. False when that address refused at once.
bool ConnectTo(Session& session, Connection& connection, std::uint32_t address) {
    const std::string dotted = DottedAddress(address);
    tprintf("[%i] Resolved %s to: %s, Port %i\r\n", session.number(), connection.host.c_str(), dotted.c_str(),
            session.profile.ipPort);
    StoreText(std::span<char>(session.block().identity.hostAddress).first(31), dotted);
    const SOCKET socket = ::socket(AF_INET, SOCK_STREAM, 0);
    if (socket == INVALID_SOCKET) {
        ConnectFailed(session, connection, UiStringId::SocketNotCreated, std::nullopt);
        return true;
    }
    connection.socket = static_cast<std::intptr_t>(socket);
    if (WSAAsyncSelect(socket, WindowOf(session), UM_SOCKETEVENT, kSocketEvents) != 0) {
        ConnectFailed(session, connection, UiStringId::SocketEventsNotSelected, WSAGetLastError());
        return true;
    }
    const BOOL inline_ = TRUE;
    setsockopt(socket, SOL_SOCKET, SO_OOBINLINE, reinterpret_cast<const char*>(&inline_), sizeof inline_);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(static_cast<u_short>(session.profile.ipPort));
    target.sin_addr.s_addr = address;
    if (connect(socket, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) {
        const int error = WSAGetLastError();
        if (error == WSAECONNREFUSED) return false;
        if (error != WSAEWOULDBLOCK) {
            ConnectFailed(session, connection, UiStringId::ConnectNotStarted, error);
            return true;
        }
    }
    ShowConnectProgress(session, connection.host);
    return true;
}

void OnConnected(Session& session) {
    CloseConnectProgress(ProgressClose::Internal, &session);
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    SessionConnected(session);
    // The Window menus list it from now on, and its title names it.
    SetWindowMenuEntry(session, session.profile.sessionName);
}

void NetOnConnect(Session& session, int error) {
    Connection& connection = ConnectionOf(session);
    connection.lastConnectResult = error;
    tprintf("[%i] WinSock connection complete. Session %s, Rc: %i or %4.4X\r\n", session.number(),
            NameOf(session), error, error);
    if (error == 0) {
        OnConnected(session);
    } else if (error == kSocketTimedOut || error == kSocketRefused) {
        NetTryNextAddress(session);
    } else {
        StopConnectProgressTimer();
        if (!IsSilent(session)) {
            ShowMessage(&session, Format(GetUiString(UiStringId::ConnectError).c_str(), error),
                        MessageIcon::Information);
        }
        CloseConnectProgress(ProgressClose::Cancel, &session);
    }
}

SocketRead ReaderOf(const Connection& connection) {
    const SOCKET socket = SocketOf(connection);
    return [socket](std::span<Byte> into) {
        const int received =
            recv(socket, reinterpret_cast<char*>(into.data()), static_cast<int>(into.size()), 0);
        if (received == SOCKET_ERROR) return SocketReadResult{0, WSAGetLastError()};
        // A read that took less than it could have emptied the socket.
        u_long waiting = 0;
        const bool more = received == static_cast<int>(into.size()) &&
                          ioctlsocket(socket, FIONREAD, &waiting) == 0 && waiting > 0;
        return SocketReadResult{static_cast<std::size_t>(received), 0, more};
    };
}

// A close that waited behind the data before it follows the read events posted meanwhile.
void PostHeldClose(Session& session) {
    if (const std::optional<int> error = TakeHeldClose(session)) {
        PostToSession(session, UM_SOCKETEVENT, static_cast<WPARAM>(ConnectionOf(session).socket),
                      WSAMAKESELECTREPLY(FD_CLOSE, *error));
    }
}

void NetOnRead(Session& session) {
    Connection& connection = ConnectionOf(session);
    if (connection.socket == kNoSocket) {
        tprintf("[%i] In Recv but socket value is -1!\r\n", session.number());
        return;
    }
    ReceiveResult result = ReceiveResult::NoData;
    NetBlockReceive(session, true);
    const ReadOutcome outcome = ReadFromHost(session, ReaderOf(connection), result);
    NetBlockReceive(session, false);
    PostHeldClose(session);
    if (outcome == ReadOutcome::NoMemory) {
        PostToSession(session, UM_SOCKETEVENT, static_cast<WPARAM>(connection.socket), FD_READ);
    }
    if (result == ReceiveResult::Data && !std::exchange(connection.startQueueMovedOn, true)) {
        PostStartNextSession(session);
    }
}

void NetOnClose(Session& session, int error) {
    Connection& connection = ConnectionOf(session);
    // Reads of the data before the close may pump messages; read events wait meanwhile.
    const bool blockedAlready = connection.receiveBlocked;
    if (!blockedAlready) NetBlockReceive(session, true);
    const HostCloseStep step = OnHostClosed(session, error, ReaderOf(connection));
    if (!blockedAlready) NetBlockReceive(session, false);
    if (step == HostCloseStep::Held || step == HostCloseStep::Ignored) return;
    connection.heldRead.reset();
    if (const HWND window = WindowOf(session)) WSAAsyncSelect(SocketOf(connection), window, 0, 0);
    AbortWaits();
    if (step == HostCloseStep::Restart) {
        NetCloseSession(session, true);
    } else {
        CloseSession(session, CloseReason::Host);
    }
    ShowConnectionClosed(session);
}

}  // namespace

bool NetStartup() {
    if (Settings().testMode) return true;
    WSADATA data{};
    if (const int error = WSAStartup(MAKEWORD(1, 1), &data); error != 0) {
        ShowMessageOver(nullptr, Format(GetUiString(UiStringId::WinsockNotStarted).c_str(), error),
                        MessageIcon::Error);
        return false;
    }
    tprintf("WinSock Initialized. Version %i.%i\r\n", LOBYTE(data.wVersion), HIBYTE(data.wVersion));
    tprintf("WinSock Description: \"%s\", Status: \"%s\"\r\n", data.szDescription, data.szSystemStatus);
    char name[128] = {};
    if (gethostname(name, sizeof name - 1) == 0) {
        tprintf("Local Host Name is \"%s\"\r\n", name);
        const std::vector<std::uint32_t> addresses = ResolveHost(name);
        localAddress = addresses.empty() ? 0 : ntohl(addresses.front());
        tprintf("Initializing IP. Name \"%s\", Address \"%s\"\r\n", name,
                addresses.empty() ? "" : DottedAddress(addresses.front()).c_str());
    } else {
        tprintf("Unable to retrieve local host name\r\n");
    }
    winsockStarted = true;
    return true;
}

void NetCleanup() {
    if (Settings().testMode || !winsockStarted) return;
    for (Session* session : AllSessions()) CloseSocket(*session, ConnectionOf(*session));
    const int result = WSACleanup();
    tprintf("De-initializing IP. WSACleanup Rc: %i\r\n", result == 0 ? 0 : WSAGetLastError());
    winsockStarted = false;
}

void NetConnect(Session& session) {
    const std::string host = FirstHost(FieldText(session.block().identity.hostList));
    RememberHost(host);
    PrepareSessionForConnect(session);
    if (Settings().testMode) {
        // As a host would switch it, so the screen is cleared for the records to come.
        TelnetSetBlockMode(session, true);
        OnConnected(session);
        return;
    }
    Connection& connection = ConnectionOf(session);
    CloseSocket(session, connection);
    connection = Connection{};
    connection.host = host;
    connection.addresses = ResolveHost(host);
    if (connection.addresses.empty()) {
        if (NetNextHost(session)) return;
        if (!IsSilent(session)) {
            ShowMessage(&session, Format(GetUiString(UiStringId::HostNotFound).c_str(), host.c_str()),
                        MessageIcon::Error);
        }
        CloseSession(session, CloseReason::Host);
        return;
    }
    NetTryNextAddress(session);
}

void NetTryNextAddress(Session& session) {
    Connection& connection = ConnectionOf(session);
    for (;;) {
        CloseSocket(session, connection);
        if (connection.nextAddress < connection.addresses.size()) {
            if (ConnectTo(session, connection, connection.addresses[connection.nextAddress++])) return;
            continue;
        }
        // A reconnecting session keeps trying while the host refuses: first the other hosts of its list,
        // then this one again from its first address, after a pause rather than as fast as the refusals come.
        if (session.profile.onDisconnect == DisconnectAction::Reconnect &&
            connection.lastConnectResult == kSocketRefused && !connection.addresses.empty()) {
            if (NetNextHost(session)) return;
            connection.nextAddress = 0;
            connection.lastConnectResult = 0;
            RetryAfterPause(session);
            return;
        }
        CloseConnectProgress(ProgressClose::Internal, &session);
        if (!NetNextHost(session)) PostToSession(session, UM_CONNECTFAILED);
        return;
    }
}

bool NetNextHost(Session& session) {
    char(&list)[128] = session.block().identity.hostList;
    const std::optional<std::string> rest = RemainingHosts(FieldText(list));
    if (!rest) return false;
    StoreText(list, *rest);
    PostToSession(session, UM_CONNECT);
    return true;
}

void HandleSocketEvent(Session& session, WPARAM socketWord, LPARAM eventWord) {
    Connection& connection = ConnectionOf(session);
    tprintf("[%i] WinSock event completed. Session %s, LPARAM = %8.8lx\r\n", session.number(),
            NameOf(session), static_cast<unsigned long>(eventWord));
    // An event of a socket that was closed since it was posted belongs to no connection.
    if (connection.socket == kNoSocket || static_cast<std::intptr_t>(socketWord) != connection.socket) return;
    const int error = WSAGETSELECTERROR(eventWord);
    switch (WSAGETSELECTEVENT(eventWord)) {
        case FD_CONNECT: NetOnConnect(session, error); break;
        case FD_READ:
            if (connection.receiveBlocked) {
                tprintf("[%i] WinSock event delayed for processing\r\n", session.number());
                connection.heldRead = HeldSocketEvent{socketWord, static_cast<std::uintptr_t>(eventWord)};
            } else {
                NetOnRead(session);
            }
            break;
        case FD_WRITE: OnSocketWritable(session); break;
        case FD_CLOSE: NetOnClose(session, error); break;
        default: break;
    }
}

void NetCloseSession(Session& session, bool restart) {
    Connection& connection = ConnectionOf(session);
    SessionControlBlock& block = session.block();
    tprintf("[%i] Terminating session %s, Lsn %i\r\n", session.number(), NameOf(session),
            block.identity.connectionNumber);
    CloseConnectProgress(ProgressClose::Internal, &session);
    if (!Settings().testMode) CloseSocket(session, connection);
    block.identity.connectionNumber = 0;
    if (Settings().testMode) return;
    if (restart) {
        ResetScreenForRestart(session);
        PostToSession(session, UM_CONNECT);
    }
    ForgetConnection(session);
}

void NetBlockReceive(Session& session, bool on) {
    Connection& connection = ConnectionOf(session);
    if (!session.isConnected() || connection.socket == kNoSocket) return;
    const bool was = std::exchange(connection.receiveBlocked, on);
    if (on && !was) {
        tprintf("[%i] Blocking Receive events...\r\n", session.number());
        connection.heldRead.reset();
    } else if (!on && was) {
        if (const std::optional<HeldSocketEvent> held = std::exchange(connection.heldRead, std::nullopt)) {
            tprintf("[%i] Unblocking Receive events...\r\n", session.number());
            PostToSession(session, UM_SOCKETEVENT, held->socketWord, held->eventWord);
        }
    }
}

const std::vector<std::string>& HostHistory() {
    return hostHistory;
}

SocketWriteResult WriteToSocket(Session& session, ByteView bytes, bool outOfBand) {
    const Connection& connection = ConnectionOf(session);
    if (connection.socket == kNoSocket) return {0, WSAENOTSOCK};
    const int sent = send(SocketOf(connection), reinterpret_cast<const char*>(bytes.data()),
                          static_cast<int>(bytes.size()), outOfBand ? MSG_OOB : 0);
    if (sent == SOCKET_ERROR) return {0, WSAGetLastError()};
    return {static_cast<std::size_t>(sent), 0};
}

std::uint32_t LocalIpAddress() {
    return localAddress;
}

void PostStartNextSession(Session& session) {
    PostToSession(session, UM_STARTSESSIONS);
}

}  // namespace vantro
