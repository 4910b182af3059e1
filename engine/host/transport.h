// What a connection does with what its socket reports: bytes read, room to write, an error, the host's
// close. The socket calls themselves are the platform's; these are the decisions behind them.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/session.h"
#include "shared/bytes.h"
#include "shared/ui_string_id.h"

namespace vantro {

enum class ReceiveResult { NoData, Data, Closed };

// The connect succeeded: the session is connected, in line mode until negotiation says otherwise.
void SessionConnected(Session& session);

// One read: the telnet state machine runs over the bytes, and what was queued for the host meanwhile
// goes out behind it.
ReceiveResult ReceiveFromHost(Session& session, ByteView bytes);

struct SocketReadResult {
    std::size_t count = 0;  // 0: nothing is left, or the error says why
    int error = 0;
    // More bytes wait behind these, and the socket's next read event will bring them.
    bool moreWaiting = false;
};

// The socket call that reads what waits into the bytes given.
using SocketRead = std::function<SocketReadResult(std::span<Byte> into)>;

enum class ReadOutcome { Nothing, Bytes, Failed, NoMemory };

// One read of at most "Max Winsock Receive Size" bytes and the processing of what it brought. A failed
// read has been reported and the session closes; without memory nothing was read, to be tried again.
ReadOutcome ReadFromHost(Session& session, const SocketRead& read, ReceiveResult& result);

enum class HostCloseStep {
    Held,     // data received before it is still being processed: the close waits behind it
    Ignored,  // the close was acted on already, or the reads before it ended the connection
    Restart,
    Close,
};

// The host has closed the connection. What it sent before its close is read and shown first.
HostCloseStep OnHostClosed(Session& session, int error, const SocketRead& read);
// A close that was held while the received data was processed, to be given again now.
std::optional<int> TakeHeldClose(Session& session);

// After the host closed, the session reconnects in the same window, or closes as its settings say.
enum class HostCloseAction { Restart, Close };
HostCloseAction ActionOnHostClose(const Session& session, bool withError);

// Shows a VT session that stays open, disconnected, that the host has gone.
void ShowConnectionClosed(Session& session);

// Host lists hold hosts separated by ";". The first is tried now; when it fails, the rest is the list.
std::string FirstHost(std::string_view hostList);
// Nothing when no other host follows the first.
std::optional<std::string> RemainingHosts(std::string_view hostList);

// The connect progress window ticks this often. It shows itself at its first tick, so a connect that
// is quick never shows it.
inline constexpr int kConnectProgressTickMs = 1500;
// At this tick (counted from 0) the connect to the address in hand has lasted its time, and the next
// address is tried.
bool IsConnectTimeoutTick(int connectTimeoutSeconds, int tick);

// The connection is gone: options, block mode and everything received are forgotten.
void ForgetConnection(Session& session);

// A session about to connect again in the same window: a blank screen of its default size, and for a VT
// session that asks for it, a terminal reset to its configured lines and columns.
void ResetScreenForRestart(Session& session);

}  // namespace vantro
