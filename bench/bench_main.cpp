// BENCH: how long a full-screen 3270 update takes in the emulator, from the host's send to the painted
// screen and the reply, against a bare Win32 loop that receives the same bytes, draws 24 rows and
// replies; how long a 20 MB DFT receive takes with the progress dialog open, against a bare loop that
// exchanges the same blocks; and how long the graphics library draws a picture of 10,000 line segments
// against GDI drawing the same polylines. It prints each pair and its ratio; it is a measurement, not a test.
#include <windows.h>

#include <cstdio>
#include <string>
#include <thread>

#include "bench/bare_terminal.h"
#include "bench/bench_host.h"
#include "bench/graphics_bench.h"
#include "bench/transfer_bench.h"

namespace vantro::bench {
namespace {

constexpr int kWarmUpRounds = 20;
constexpr int kRounds = 300;

std::string ProgramFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileName(nullptr, path, MAX_PATH);
    std::string folder(path);
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

std::optional<double> MillisecondsPerUpdate(BenchHost& host, bool negotiate) {
    if (!host.accept(negotiate) || !host.run(kWarmUpRounds)) return std::nullopt;
    const auto time = host.run(kRounds);
    if (!time) return std::nullopt;
    return time->count() * 1000 / kRounds;
}

std::optional<double> MeasureBareLoop() {
    BenchHost host;
    std::optional<double> result;
    std::thread hostThread([&] {
        result = MillisecondsPerUpdate(host, false);
        host.close();
    });
    RunBareTerminal(host.port());
    hostThread.join();
    return result;
}

std::optional<double> MeasureEmulator() {
    BenchHost host;
    std::string commandLine =
        "\"" + ProgramFolder() + "..\\dist\\VANTRO32.EXE\" 127.0.0.1 " + std::to_string(host.port());
    STARTUPINFO startup{.cb = sizeof(STARTUPINFO)};
    PROCESS_INFORMATION process{};
    if (!CreateProcess(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &process)) {
        return std::nullopt;
    }
    const std::optional<double> result = MillisecondsPerUpdate(host, true);
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return result;
}

}  // namespace
}  // namespace vantro::bench

int main() {
    using namespace vantro::bench;
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    const std::optional<double> bare = MeasureBareLoop();
    const std::optional<double> emulator = MeasureEmulator();
    if (!bare || !emulator) {
        std::printf("The %s did not answer the host.\n", bare ? "emulator" : "bare loop");
        return 1;
    }
    std::printf("Full-screen 3270 update, send to painted screen and reply, %d rounds:\n", kRounds);
    std::printf("  bare Win32 loop  %8.3f ms\n  emulator         %8.3f ms\n  ratio            %8.2f\n", *bare,
                *emulator, *emulator / *bare);

    const std::optional<double> bareTransfer = MeasureBareTransfer();
    const std::optional<double> emulatorTransfer =
        MeasureEmulatorTransfer(ProgramFolder() + "..\\dist\\VANTRO32.EXE");
    if (!bareTransfer || !emulatorTransfer) {
        std::printf("The %s did not finish the transfer.\n", bareTransfer ? "emulator" : "bare loop");
        return 1;
    }
    std::printf("DFT receive of %zu MB with the progress dialog open:\n", kTransferBytes / (1024 * 1024));
    std::printf("  bare loop        %8.3f s\n  emulator         %8.3f s\n  ratio            %8.2f\n",
                *bareTransfer, *emulatorTransfer, *emulatorTransfer / *bareTransfer);

    const std::optional<GraphicsTimes> graphics =
        MeasureGraphicsDrawing(ProgramFolder() + "..\\dist\\PLOTARA.DLL");
    if (!graphics) {
        std::printf("The graphics library could not be loaded.\n");
        return 1;
    }
    std::printf("Picture of 10,000 line segments:\n");
    std::printf("  GDI polylines    %8.3f ms\n  graphics library %8.3f ms\n  ratio            %8.2f\n",
                graphics->bare, graphics->library, graphics->library / graphics->bare);
    return 0;
}
