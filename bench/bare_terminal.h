// The least that a terminal must do for the benchmark's host: a window that receives the update through
// an asynchronous socket, draws its 24 rows, and answers each read with a whole screen.
#pragma once

#include "bench/bench_host.h"

namespace vantro::bench {

// Connects to the port and works until the host closes the connection.
void RunBareTerminal(int port, Protocol protocol);

// What a bare loop works with: a visible window of 24 rows of 80 cells, the fixed font, and the socket,
// whose events reach the window procedure as kBareSocketMessage.
inline constexpr UINT kBareSocketMessage = WM_USER + 1;
struct BareWindow {
    HWND window = nullptr;
    HFONT font = nullptr;
    SOCKET socket = INVALID_SOCKET;
};
// Makes the window and connects the socket, then runs the messages until the procedure quits.
void RunBareWindow(const char* className, WNDPROC procedure, int port, BareWindow& bare);

}  // namespace vantro::bench
