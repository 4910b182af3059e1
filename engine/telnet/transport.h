// What a connection does with what its socket reports: bytes read, room to write, an error, the host's
// close. The socket calls themselves are the platform's; these are the decisions behind them.
#pragma once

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

// Sends the pending bytes, unless the received data is still being processed.
void NetFlush(Session& session);

// While on, sends wait in the queue; switching it off sends them.
void NetSetInReceive(Session& session, bool on);

// The socket can take data again.
void OnSocketWritable(Session& session);

// A failed read or send: the error box (unless silent, or for a socket that is already gone) and the
// session closes.
void ReportSocketError(Session& session, UiStringId text, int error);

bool IsSilent(const Session& session);

// After the host closed, the session reconnects in the same window, or closes as its settings say.
enum class HostCloseAction { Restart, Close };
HostCloseAction ActionOnHostClose(const Session& session, bool withError);

// Shows a VT session that stays open, disconnected, that the host has gone.
void ShowConnectionClosed(Session& session);

// The connect progress window ticks this often. It shows itself at its first tick, so a connect that
// is quick never shows it.
inline constexpr int kConnectProgressTickMs = 1500;
// At this tick (counted from 0) the connect to the address in hand has lasted its time, and the next
// address is tried.
bool IsConnectTimeoutTick(int connectTimeoutSeconds, int tick);

// The connection is gone: options, block mode and everything received are forgotten.
void ForgetConnection(Session& session);

}  // namespace vantro
