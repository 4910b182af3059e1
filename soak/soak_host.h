// The host's side of the soak: a loopback listener that gives every connection a thread of its own. Each
// connection learns the terminal's class from its terminal type, then sends numbered records and checks,
// through the terminal's answer to each, that the terminal saw that record and no other: a Read Buffer
// after each 3270 write, a Read Screen after each 5250 write, a cursor position report after each VT write
// that moves the cursor to a place that only that record gives.
#pragma once

#include <winsock2.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vantro::soak {

enum class TerminalClass { Tn3270, Tn5250, Vt };

// What one connection did, once it has ended.
struct ConnectionResult {
    TerminalClass terminal = TerminalClass::Vt;
    long long checked = 0;  // records sent and answered in order
    std::string fault;      // empty when nothing went wrong
    bool closedByTerminal = false;
};

class SoakHost {
public:
    SoakHost();
    ~SoakHost();
    SoakHost(const SoakHost&) = delete;
    SoakHost& operator=(const SoakHost&) = delete;

    int port() const { return port_; }
    // Every connection accepted from now on sends this many records and then closes.
    void setRecordsPerConnection(long long records) { recordsPerConnection_ = records; }
    // Connections stay open once their records are done, until this ends them (all but the first).
    void endRound() { ++generation_; }
    int accepted() const { return accepted_; }
    // Connections whose records are not yet done.
    int running() const { return running_; }
    // The results of the connections that have ended since the last call.
    std::vector<ConnectionResult> takeResults();

private:
    void acceptLoop();
    void serve(SOCKET connection, int number);

    SOCKET listener_ = INVALID_SOCKET;
    int port_ = 0;
    std::atomic<bool> stopping_ = false;
    std::atomic<int> accepted_ = 0;
    std::atomic<int> running_ = 0;
    std::atomic<int> generation_ = 0;
    std::atomic<long long> recordsPerConnection_ = 0;
    std::mutex mutex_;
    std::vector<ConnectionResult> results_;
    std::vector<std::thread> threads_;
    std::thread acceptor_;
};

const char* ClassName(TerminalClass terminal);

}  // namespace vantro::soak
