// The program as a DDE client: one registration and at most one conversation at a time, with
// synchronous requests, pokes and executes in CF_TEXT. A failure is traced and shows no message.
//
//     DdeClientInitialize(instance);
//     if (DdeClientConnect("PROGMAN", "PROGMAN")) { DdeClientExecute(...); DdeClientDisconnect(); }
//     DdeClientUninitialize();
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "shared/bytes.h"

namespace vantro {

bool DdeClientInitialize(HINSTANCE instance);
void DdeClientUninitialize();

// Closes the open conversation first.
bool DdeClientConnect(std::string_view service, std::string_view topic);
// Also succeeds without a conversation.
bool DdeClientDisconnect();

// At most `size` bytes of the item's data; nothing on failure.
std::optional<std::string> DdeClientRequest(std::string_view item, std::size_t size);
bool DdeClientPoke(std::string_view item, ByteView data);
// The text goes with its terminating zero.
bool DdeClientExecute(std::string_view text);

}  // namespace vantro
