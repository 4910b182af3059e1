// The least that a terminal must do for the benchmark's host: a window that receives the update through
// an asynchronous socket, draws its 24 rows, and answers each read with a whole screen.
#pragma once

#include "bench/bench_host.h"

namespace vantro::bench {

// Connects to the port and works until the host closes the connection.
void RunBareTerminal(int port, Protocol protocol);

}  // namespace vantro::bench
