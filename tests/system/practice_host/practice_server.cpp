#include "tests/system/practice_host/practice_server.h"

#include <ws2tcpip.h>

#include "tests/support/practice_host.h"

namespace vantro::test {
namespace {

void Send(SOCKET connection, ByteView bytes) {
    while (!bytes.empty()) {
        const int sent = ::send(connection, reinterpret_cast<const char*>(bytes.data()),
                                static_cast<int>(bytes.size()), 0);
        if (sent <= 0) return;
        bytes = bytes.subspan(static_cast<std::size_t>(sent));
    }
}

void ServeTerminal(SOCKET connection) {
    PracticeHost host;
    Send(connection, host.greet());
    char buffer[4096];
    while (!host.finished()) {
        const int received = recv(connection, buffer, sizeof buffer, 0);
        if (received <= 0) break;
        Send(connection,
             host.receive({reinterpret_cast<const Byte*>(buffer), static_cast<std::size_t>(received)}));
    }
    shutdown(connection, SD_BOTH);
}

}  // namespace

PracticeServer::PracticeServer(int port) {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (listener_ == INVALID_SOCKET) return;
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<u_short>(port))};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 4) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        closesocket(listener_);
        listener_ = INVALID_SOCKET;
        return;
    }
    port_ = ntohs(address.sin_port);
}

void PracticeServer::serveInBackground() {
    thread_ = std::thread([this] { serve(); });
}

PracticeServer::~PracticeServer() {
    stopping_ = true;
    if (listener_ != INVALID_SOCKET) closesocket(listener_);
    if (const SOCKET connection = connection_.exchange(INVALID_SOCKET); connection != INVALID_SOCKET) {
        shutdown(connection, SD_BOTH);
    }
    if (thread_.joinable()) thread_.join();
    WSACleanup();
}

void PracticeServer::serve() {
    while (!stopping_) {
        const SOCKET connection = accept(listener_, nullptr, nullptr);
        if (connection == INVALID_SOCKET) return;
        connection_ = connection;
        ServeTerminal(connection);
        connection_ = INVALID_SOCKET;
        closesocket(connection);
    }
}

}  // namespace vantro::test
