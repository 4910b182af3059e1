// The soak's DDE clients, and the one way that its threads wait: dispatching messages, since a client
// that connects sends to every top-level window, the DDE windows of the soak's other threads among them.
// Under Wine a synchronous transaction gives up as soon as its thread is sent such a connect, even while
// the server is still answering; so connects and short transactions take turns, and a client that waits
// in a long transaction connects before it.
#pragma once

#include <windows.h>
// After windows.h.
#include <ddeml.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace vantro::soak {

// Dispatches this thread's messages until the condition holds or the time has passed; gives whether it
// held.
bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit);

// A DDEML client of the emulator's service with one conversation.
class DdeClient {
public:
    // A client that waits in its transactions does not take turns with them, and so must connect before
    // the other threads' connects that might come while it waits.
    explicit DdeClient(bool waits = false);
    ~DdeClient();
    DdeClient(const DdeClient&) = delete;
    DdeClient& operator=(const DdeClient&) = delete;

    bool connect(const std::string& topic);
    void disconnect();
    bool connected() const { return conversation_ != nullptr; }
    // Whether the server took the command.
    bool execute(const std::string& text);
    bool poke(const char* item, const std::string& text);
    std::optional<std::string> request(const char* item);

private:
    bool transact(UINT type, const char* item, const std::string& text);

    bool waits_ = false;
    DWORD instance_ = 0;
    HCONV conversation_ = nullptr;
};

}  // namespace vantro::soak
