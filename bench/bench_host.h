// The host's side of the benchmark: a loopback socket that negotiates TN3270 or TN5250 and then sends a
// full-screen update again and again, each followed by a read of the whole screen (Read Buffer, Read
// Screen), and waits for the terminal's reply.
#pragma once

#include <winsock2.h>
// After the line above.
#include <windows.h>

#include <chrono>
#include <optional>
#include <string>

#include "shared/bytes.h"

namespace vantro::bench {

enum class Protocol { Tn3270, Tn5250 };

class BenchHost {
public:
    explicit BenchHost(Protocol protocol);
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
    // The last record answers the read with the whole screen.
    bool isScreenReply() const;

    Protocol protocol_;
    int port_ = 0;  // before the listener, which sets it
    SOCKET listener_ = INVALID_SOCKET;
    SOCKET connection_ = INVALID_SOCKET;
    Bytes pending_;
    Bytes lastRecord_;
};

// The update, framed, and the read behind it: 24 rows of fields in several colours that change every
// cell. For 3270 an Erase/Write and a Read Buffer; for 5250 one record with a Write To Display and a
// Read Screen.
Bytes FullScreenUpdate(Protocol protocol, int round);

// A socket listening on 127.0.0.1 at a port that the system chose, which goes into port.
SOCKET ListenOnLoopback(int& port);
// The connection to the listener, or INVALID_SOCKET when none came within half a minute.
SOCKET AcceptWithinLimit(SOCKET listener);

// The emulator's side: its settings file in the Windows folder, and the program started on a loopback
// port and ended by its process.
void WriteEmulatorSettings(const std::string& contents);
std::optional<PROCESS_INFORMATION> StartEmulator(const std::string& programPath, int port);
void StopEmulator(const PROCESS_INFORMATION& process);

}  // namespace vantro::bench
