// The DDE server through which other programs start sessions and drive them: one service, the topic
// "System" for the program, and a topic for each session named by its short name.
#pragma once

#include <windows.h>

#include <string_view>

#include "engine/session.h"

namespace vantro {

// Starts the server when "DDE Server" is on; gives the DDEML instance, 0 when the server does not run.
DWORD StartDdeServer(HWND window);
void StopDdeServer();

// Both succeed when the server does not run. Adding fails when the list is full, removing when no topic
// has the name.
bool AddDdeTopic(std::string_view name);
bool RemoveDdeTopic(std::string_view name);

// Has DDEML ask for the item again for every advise loop on it; true when the server does not run.
bool DdePostItemAdvise(std::string_view topic, std::string_view item);

// The session in use whose short name is the topic, ignoring case.
Session* FindSessionByLetter(std::string_view topic);

// The short name of a session whose window is being created, for its profile.
char AssignShortName(Session& session, std::string_view profileName);

}  // namespace vantro
