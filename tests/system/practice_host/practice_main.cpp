// PRACTICE [port]: a host to connect the emulator to, on 127.0.0.1, until the window of the console closes.
#include <cstdio>
#include <cstdlib>

#include "tests/system/practice_host/practice_server.h"

int main(int argumentCount, char** arguments) {
    const int port = argumentCount > 1 ? std::atoi(arguments[1]) : 3270;
    vantro::test::PracticeServer server(port > 0 ? port : 3270);
    if (!server.listening()) {
        std::fprintf(stderr, "The practice host cannot listen on port %d.\n", port);
        return 1;
    }
    std::printf("The practice host listens on 127.0.0.1 port %d.\n", server.port());
    std::fflush(stdout);
    server.serveForever();
    return 0;
}
