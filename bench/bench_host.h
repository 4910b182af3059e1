// The host's side of the benchmark: a loopback socket that negotiates TN3270 and then sends the same
// full-screen update again and again, each followed by a Read Buffer, and waits for the terminal's reply.
#pragma once

#include <winsock2.h>

#include <chrono>
#include <optional>

#include "shared/bytes.h"

namespace vantro::bench {

class BenchHost {
public:
    BenchHost();
    ~BenchHost();
    BenchHost(const BenchHost&) = delete;
    BenchHost& operator=(const BenchHost&) = delete;

    int port() const { return port_; }
    // Accepts the terminal; with negotiation, plays the host's part of TN3270 first. Unsettled, the first
    // record follows the requests at once, as a host that is in a hurry sends it.
    bool accept(bool negotiate, bool settle = true);
    // Sends the update and the read `rounds` times, each time waiting for a whole reply, and gives the
    // time for all of them; nothing when the terminal stopped answering.
    std::optional<std::chrono::duration<double>> run(int rounds);
    // Ends the connection, which ends the terminal's work.
    void close();

private:
    bool send(ByteView bytes);
    // Reads until IAC EOR; false on a close, an error or a time-out.
    bool receiveRecord();

    SOCKET listener_ = INVALID_SOCKET;
    SOCKET connection_ = INVALID_SOCKET;
    int port_ = 0;
    Bytes pending_;
};

// The update: an Erase/Write of 24 rows of fields in several colours that changes every cell.
Bytes FullScreenUpdate(int round);
// The host's Read Buffer command, framed.
Bytes ReadBufferCommand();

}  // namespace vantro::bench
