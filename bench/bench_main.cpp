// BENCH: how long a full-screen 3270 update takes in the emulator, from the host's send to the painted
// screen and the reply, against a bare Win32 loop that receives the same bytes, draws 24 rows and
// replies; how long a 20 MB DFT receive takes with the progress dialog open, against a bare loop that
// exchanges the same blocks; and how long the graphics library draws a picture of 10,000 line segments
// against GDI drawing the same polylines; and how long the emulator takes from its start to its first
// painted screen against a bare Win32 window that connects and draws. It prints one table of each pair and
// its ratio; it is a measurement, not a test.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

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

// From the program's start to the answer to the first screen, which it answers once it has drawn it.
std::optional<double> MillisecondsToFirstScreen(std::string commandLine, bool negotiate) {
    BenchHost host;
    commandLine += " " + std::to_string(host.port());
    STARTUPINFO startup{.cb = sizeof(STARTUPINFO)};
    PROCESS_INFORMATION process{};
    const auto start = std::chrono::steady_clock::now();
    if (!CreateProcess(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &process)) {
        return std::nullopt;
    }
    std::optional<double> result;
    if (host.accept(negotiate, false) && host.run(1))
        result = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * 1000;
    host.close();
    if (WaitForSingleObject(process.hProcess, 5000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return result;
}

std::string OwnPath() {
    char path[MAX_PATH] = {};
    GetModuleFileName(nullptr, path, MAX_PATH);
    return path;
}

struct Row {
    const char* what;
    const char* unit;
    double bare;
    double emulator;
};

void PrintTable(const std::vector<Row>& rows) {
    std::printf("%-52s %12s %12s %7s\n", "measure", "bare loop", "emulator", "ratio");
    for (const Row& row : rows) {
        std::printf("%-52s %9.3f %-2s %9.3f %-2s %7.2f\n", row.what, row.bare, row.unit, row.emulator,
                    row.unit, row.emulator / row.bare);
    }
}

}  // namespace
}  // namespace vantro::bench

int main(int argc, char** argv) {
    using namespace vantro::bench;
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    // The bare window of the start-up measure is this program started again.
    if (argc == 3 && std::string_view(argv[1]) == "-bare") {
        RunBareTerminal(std::atoi(argv[2]));
        return 0;
    }
    std::vector<Row> rows;
    const std::optional<double> bare = MeasureBareLoop();
    const std::optional<double> emulator = MeasureEmulator();
    if (!bare || !emulator) {
        std::printf("The %s did not answer the host.\n", bare ? "emulator" : "bare loop");
        return 1;
    }
    rows.push_back({"3270 full-screen update, to painted screen and reply", "ms", *bare, *emulator});

    const std::optional<double> bareTransfer = MeasureBareTransfer();
    const std::optional<double> emulatorTransfer =
        MeasureEmulatorTransfer(ProgramFolder() + "..\\dist\\VANTRO32.EXE");
    if (!bareTransfer || !emulatorTransfer) {
        std::printf("The %s did not finish the transfer.\n", bareTransfer ? "emulator" : "bare loop");
        return 1;
    }
    rows.push_back({"DFT receive of 20 MB, progress dialog open", "s", *bareTransfer, *emulatorTransfer});

    const std::optional<GraphicsTimes> graphics =
        MeasureGraphicsDrawing(ProgramFolder() + "..\\dist\\PLOTARA.DLL");
    if (!graphics) {
        std::printf("The graphics library could not be loaded.\n");
        return 1;
    }
    rows.push_back({"Picture of 10,000 line segments", "ms", graphics->bare, graphics->library});

    const std::optional<double> bareStart = MillisecondsToFirstScreen("\"" + OwnPath() + "\" -bare", false);
    const std::optional<double> emulatorStart =
        MillisecondsToFirstScreen("\"" + ProgramFolder() + "..\\dist\\VANTRO32.EXE\" 127.0.0.1", true);
    if (!bareStart || !emulatorStart) {
        std::printf("The %s did not show its first screen.\n", bareStart ? "emulator" : "bare window");
        return 1;
    }
    rows.push_back({"Start to first painted screen", "ms", *bareStart, *emulatorStart});
    std::printf("%d rounds of the update after %d to warm up\n", kRounds, kWarmUpRounds);
    PrintTable(rows);
    return 0;
}
