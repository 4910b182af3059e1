// The sessions' TCP connections over WinSock, with events delivered as UM_SOCKETEVENT to the session
// window. What to do with the bytes, errors and closes is decided in engine/host/transport.h.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "engine/session.h"

namespace vantro {

// At program start. False when WinSock did not start, after its message; in test mode nothing starts.
bool NetStartup();
// Closes every session's socket and ends WinSock.
void NetCleanup();

// UM_CONNECT: connects to the first host of the session's host list.
void NetConnect(Session& session);
// Closes the socket in hand and connects to the next address of the host.
void NetTryNextAddress(Session& session);
// When the host list has another host behind the one just tried, makes that the list and posts
// UM_CONNECT.
bool NetNextHost(Session& session);

// UM_SOCKETEVENT, with the message's words as they came.
void HandleSocketEvent(Session& session, WPARAM socketWord, LPARAM eventWord);

// Ends the connection; with restart the session connects again in the same window.
void NetCloseSession(Session& session, bool restart);

// While on, read events wait, and so does the host's close.
void NetBlockReceive(Session& session, bool on);

// The hosts connected to since the program started, for the new-session dialog.
const std::vector<std::string>& HostHistory();

}  // namespace vantro
