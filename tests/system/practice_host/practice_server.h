// The practice host on a loopback socket. It serves one terminal at a time.
#pragma once

#include <winsock2.h>

#include <atomic>
#include <thread>

namespace vantro::test {

class PracticeServer {
public:
    // Listens on 127.0.0.1 at the port, or at one the system chooses when it is 0.
    explicit PracticeServer(int port = 0);
    ~PracticeServer();
    PracticeServer(const PracticeServer&) = delete;
    PracticeServer& operator=(const PracticeServer&) = delete;

    bool listening() const { return listener_ != INVALID_SOCKET; }
    int port() const { return port_; }
    // Serves terminals on a thread of its own until the server goes, or on this one for good.
    void serveInBackground();
    void serveForever() { serve(); }

private:
    void serve();

    SOCKET listener_ = INVALID_SOCKET;
    int port_ = 0;
    std::atomic<bool> stopping_ = false;
    std::atomic<SOCKET> connection_ = INVALID_SOCKET;
    std::thread thread_;
};

}  // namespace vantro::test
