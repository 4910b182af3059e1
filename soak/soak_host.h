// The host's side of the soak: a loopback listener that gives every connection a thread of its own. Each
// connection learns the terminal's class from its terminal type, then sends numbered records and checks,
// through the terminal's answer to each, that the terminal saw that record and no other: a Read Buffer
// after each 3270 write, a Read Screen after each 5250 write, a cursor position report after each VT write
// that moves the cursor to a place that only that record gives. On the soak's word a 3270 connection
// moves a file to the PC's side and back with IND$FILE halfway through its records, or stops sending and
// leaves its terminal waiting for an answer.
#pragma once

#include <winsock2.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "shared/bytes.h"

namespace vantro::soak {

enum class TerminalClass { Tn3270, Tn5250, Vt };

// What one connection did, once it has ended.
struct ConnectionResult {
    int number = 0;
    TerminalClass terminal = TerminalClass::Vt;
    long long checked = 0;  // records sent and answered in order
    std::string fault;      // empty when nothing went wrong
    bool closedByTerminal = false;
};

// Where a connection's transfer stands: the host waits for the terminal's command in the first two steps.
enum class TransferStep { None, AwaitingSend, AwaitingReceive, Finished };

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

    // Connections are numbered from 1 in the order in which they are accepted. Plans may be made before the
    // connection comes.
    //
    // The 3270 connection sends the file to the host and has it back halfway through its records; the
    // host checks what it gets, the soak what the PC gets.
    void planTransfer(int connection, Bytes file);
    TransferStep transferStep(int connection);
    // Stops sending the connection's records once the one in flight is answered. The terminal then waits
    // for an answer that never comes, until its window is closed; that close is expected.
    void hold(int connection);
    bool held(int connection);
    // A held terminal has sent a record (a key that now waits for the host).
    bool heldTerminalSpoke(int connection);
    // The soak closes the connection's window; only such a close may end a connection before its records.
    void expectClose(int connection);
    // The connection has ended.
    bool ended(int connection);

    // What the soak has asked of a connection, and how far the connection has got with it.
    struct Control {
        std::atomic<bool> holdWanted = false;
        std::atomic<bool> held = false;
        std::atomic<bool> spoke = false;
        std::atomic<bool> closeExpected = false;
        std::atomic<bool> ended = false;
        std::atomic<TransferStep> step = TransferStep::None;
        Bytes transfer;  // written before the connection comes, read by its thread only
    };

private:
    void acceptLoop();
    void serve(SOCKET connection, int number);
    Control& control(int connection);

    SOCKET listener_ = INVALID_SOCKET;
    int port_ = 0;
    std::atomic<bool> stopping_ = false;
    std::atomic<int> accepted_ = 0;
    std::atomic<int> running_ = 0;
    std::atomic<int> generation_ = 0;
    std::atomic<long long> recordsPerConnection_ = 0;
    std::mutex mutex_;
    std::vector<ConnectionResult> results_;
    std::map<int, std::unique_ptr<Control>> controls_;
    std::vector<std::thread> threads_;
    std::thread acceptor_;
};

const char* ClassName(TerminalClass terminal);

// The host's name of a connection's file, and the outcome that the host reports for a whole transfer.
std::string TransferHostFile(int connection);

}  // namespace vantro::soak
