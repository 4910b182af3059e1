// The telnet layer against a real TN3270 server on loopback: a console device of the mainframe emulator.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/host/receive.h"
#include "engine/telnet/connection.h"
#include "shared/text.h"
#include "tests/support/recording_frontend.h"
#include "tests/support/test_data.h"

// POSIX leaves this declaration to the program. It is passed to posix_spawnp so that the server
// inherits the test's environment.
extern char** environ;

namespace vantro::test {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr char kServer[] = "hercules";

// Looks in two fixed folders; with the program in neither of them the test is skipped instead of
// failing.
bool ServerInstalled() {
    for (const char* folder : {"/usr/bin", "/usr/local/bin"}) {
        if (std::filesystem::exists(std::filesystem::path(folder) / kServer)) return true;
    }
    return false;
}

// The zeroed address asks for port 0, so the kernel picks a free port at bind and getsockname
// writes it back into the address. The probe is closed before returning, since the server has to
// bind the same port.
int FreeLoopbackPort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}

// One server with a single 3270 console, for the life of the object.
class Server {
public:
    // The process id in the name keeps test runs that overlap from sharing a folder.
    Server() : folder_(std::filesystem::temp_directory_path() / ("tn3270-peer-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(folder_);
        port_ = FreeLoopbackPort();
        // The temporary stream is closed at the end of this statement, so the configuration is
        // complete on disk before the server starts. Its last line defines device 0010, whose
        // number the test later looks for on the screen.
        std::ofstream(folder_ / "server.cnf") << "CPUSERIAL 000001\nCPUMODEL 3090\nMAINSIZE 16\nNUMCPU 1\n"
                                              << "CNSLPORT 127.0.0.1:" << port_ << "\n0010 3270\n";
        const std::string configuration = (folder_ / "server.cnf").string();
        const std::string log = (folder_ / "server.log").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The actions run in the order they were added: output must be opened on the log before
        // errors can be pointed at it.
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        // The argument list needs writable character pointers. These strings own the memory and
        // have to live until the spawn call returns.
        std::string name = kServer, daemon = "-d", file = "-f";
        char* arguments[] = {name.data(), daemon.data(), file.data(),
                             const_cast<char*>(configuration.c_str()), nullptr};
        // posix_spawnp returns an error number rather than -1, and the id is not to be relied on
        // after a failure, so it is put back to zero.
        if (posix_spawnp(&pid_, kServer, &actions, nullptr, arguments, environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
    }

    ~Server() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            const Clock::time_point limit = Clock::now() + 5s;
            // Zero from waitpid means the child is still running. Another result ends the loop,
            // and a finished child has then been reaped, leaving no zombie.
            while (waitpid(pid_, nullptr, WNOHANG) == 0) {
                if (Clock::now() > limit) {
                    kill(pid_, SIGKILL);
                    waitpid(pid_, nullptr, 0);
                    break;
                }
                std::this_thread::sleep_for(50ms);
            }
        }
        // The overload with an error code does not throw on a file system error, which matters in
        // a destructor. It runs after the server has ended, so the log is no longer being written.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // A socket connected to the console port, or -1 when the server does not listen in time.
    int connect() const {
        const Clock::time_point limit = Clock::now() + 15s;
        while (pid_ > 0 && Clock::now() < limit) {
            const int connection = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<std::uint16_t>(port_));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            // The leading colons reach the system call; without them the name would find this
            // member function.
            if (::connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
                return connection;
            close(connection);
            std::this_thread::sleep_for(100ms);
        }
        return -1;
    }

private:
    std::filesystem::path folder_;
    int port_ = 0;
    // Zero means there is no child: the destructor then sends no signal, and connect() gives up
    // without waiting.
    pid_t pid_ = 0;
};

// Takes just the cells of the current screen, since the planes can be larger, and translates them
// from EBCDIC.
std::string ScreenText(const Session& session) {
    return FromEbcdic(session.planes().characters.first(session.screenSize()));
}

TEST(RealServer, NegotiatesBlockModeAndShowsTheConsoleScreen) {
    if (!ServerInstalled()) GTEST_SKIP() << kServer << " is not installed";
    // Lives until the end of the test, so the server is also stopped when an assertion returns
    // early.
    const Server server;
    const int connection = server.connect();
    ASSERT_GE(connection, 0);

    Session& session = StartSession(SessionType::Terminal3270);
    // StartSession gives a session already in block mode; switching it off makes the negotiation
    // with the server earn it.
    session.block().options.blockMode = false;
    Bytes sent;
    const Clock::time_point limit = Clock::now() + 15s;
    while (Clock::now() < limit && !(session.inBlockMode() && StringHasText(ScreenText(session)))) {
        pollfd waiting = {connection, POLLIN, 0};
        // The short wait lets the loop look at its time limit even when the server stays silent.
        if (poll(&waiting, 1, 100) <= 0) continue;
        Byte buffer[4096];
        const ssize_t received = recv(connection, buffer, sizeof buffer, 0);
        if (received <= 0) break;
        TelnetReceive(session, ByteView(buffer, static_cast<std::size_t>(received)));
        Bytes& wire = Recorded().wire;
        // The engine writes into the recorder, not to a socket, so its answers are carried to the
        // server here. They are kept in sent for the checks and then cleared, or the next round
        // would send them again.
        if (!wire.empty()) send(connection, wire.data(), wire.size(), 0);
        Append(sent, wire);
        wire.clear();
    }
    close(connection);

    EXPECT_TRUE(session.inBlockMode());
    // The terminal type travels in ASCII, unlike the screen, so the bytes can be searched without
    // translation.
    EXPECT_THAT(std::string(AsText(sent)), testing::HasSubstr("IBM-3279-2-E"));
    const Connection& agreed = ConnectionOf(session);
    // Telnet options 0, 24 and 25 are binary, terminal type and end of record. Terminal type is
    // checked on our side alone, as it is the client that names its type.
    for (const int option : {0, 24, 25}) EXPECT_TRUE(agreed.ourOptions[option]) << option;
    for (const int option : {0, 25}) EXPECT_TRUE(agreed.peerOptions[option]) << option;
    // The console's logo screen names the device it serves.
    EXPECT_THAT(ScreenText(session), testing::HasSubstr("Device number     : 0010"));
}

}  // namespace
}  // namespace vantro::test
