// BENCH: how long a full-screen 3270 or 5250 update takes in the emulator, from the host's send to the
// painted screen and the reply, against a bare Win32 loop that receives the same bytes, draws 24 rows
// and replies; how long a 20 MB DFT receive takes with the progress dialog open, against a bare loop that
// exchanges the same blocks; how long the graphics library draws a picture of 10,000 line segments
// against GDI drawing the same polylines; how long 20 MB of scrolling VT text takes against a bare loop
// that draws 24 rows after each read; and how long the emulator takes from its start to its first
// painted screen against a bare Win32 window that connects and draws. It prints one table of each pair
// and its ratio; it is a measurement, not a test.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "bench/bare_terminal.h"
#include "bench/bench_host.h"
#include "bench/graphics_bench.h"
#include "bench/transfer_bench.h"
#include "bench/vt_flood.h"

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

std::optional<double> MeasureBareLoop(Protocol protocol) {
    BenchHost host(protocol);
    std::optional<double> result;
    std::thread hostThread([&] {
        result = MillisecondsPerUpdate(host, false);
        host.close();
    });
    RunBareTerminal(host.port(), protocol);
    hostThread.join();
    return result;
}

std::string EmulatorPath() {
    return ProgramFolder() + "..\\dist\\VANTRO32.EXE";
}

std::optional<double> MeasureEmulator(Protocol protocol) {
    WriteEmulatorSettings(protocol == Protocol::Tn5250 ? "[Default]\r\nSession Terminal Type=4\r\n"
                                                       : "[Default]\r\nSession Terminal Type=1\r\n");
    BenchHost host(protocol);
    const std::optional<PROCESS_INFORMATION> process = StartEmulator(EmulatorPath(), host.port());
    if (!process) return std::nullopt;
    const std::optional<double> result = MillisecondsPerUpdate(host, true);
    StopEmulator(*process);
    return result;
}

double Megabytes(std::size_t bytes) {
    return static_cast<double>(bytes) / (1 << 20);
}

void PrintWatch(const FloodResult& result) {
    std::printf(
        "    slowest answer to a message %.0f ms, to its first menu %.0f ms (%i unanswered); a key typed "
        "%s\n",
        result.slowestMessageMs, result.slowestMenuMs, result.unansweredMenus,
        result.keyArrivedDuringFlood ? "reached the host during the flood"
                                     : "did not reach the host in time");
    std::printf("    working set before %.1f MB, at most %.1f MB, after %.1f MB\n",
                Megabytes(result.memoryBefore), Megabytes(result.memoryPeak), Megabytes(result.memoryAfter));
}

// From the program's start to the answer to the first screen, which it answers once it has drawn it.
std::optional<double> MillisecondsToFirstScreen(std::string commandLine, bool negotiate) {
    BenchHost host(Protocol::Tn3270);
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

// The VT flood in both display modes; what the watcher saw is printed, the times go into the table.
bool MeasureFlood(std::vector<Row>& rows) {
    const std::optional<FloodResult> bare = MeasureBareFlood();
    const std::optional<FloodResult> optimised =
        MeasureEmulatorFlood(EmulatorPath().c_str(), false, kFloodBytes);
    const std::optional<FloodResult> trueDisplay =
        MeasureEmulatorFlood(EmulatorPath().c_str(), true, kTrueDisplayFloodBytes);
    if (!bare || !optimised || !trueDisplay) {
        std::printf("The %s did not take the VT flood.\n", !bare ? "bare loop" : "emulator");
        return false;
    }
    std::printf("VT flood of %.0f MB in pieces of %zu bytes, true display off:\n", Megabytes(kFloodBytes),
                kFloodPiece);
    PrintWatch(*optimised);
    std::printf("VT flood, true display on, first %.0f MB:\n", Megabytes(kTrueDisplayFloodBytes));
    PrintWatch(*trueDisplay);
    const double share = static_cast<double>(kTrueDisplayFloodBytes) / kFloodBytes;
    rows.push_back({"VT flood of 20 MB, true display off", "s", bare->seconds, optimised->seconds});
    rows.push_back(
        {"VT flood, true display on, first 2 MB", "s", bare->seconds * share, trueDisplay->seconds});
    return true;
}

}  // namespace
}  // namespace vantro::bench

int main(int argc, char** argv) {
    using namespace vantro::bench;
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    // The bare window of the start-up measure is this program started again.
    if (argc == 3 && std::string_view(argv[1]) == "-bare") {
        RunBareTerminal(std::atoi(argv[2]), Protocol::Tn3270);
        return 0;
    }
    std::vector<Row> rows;
    for (const auto& [protocol, name] :
         {std::pair(Protocol::Tn3270, "3270 full-screen update, to painted screen and reply"),
          std::pair(Protocol::Tn5250, "5250 full-screen update, to painted screen and reply")}) {
        const std::optional<double> bare = MeasureBareLoop(protocol);
        const std::optional<double> emulator = MeasureEmulator(protocol);
        if (!bare || !emulator) {
            std::printf("The %s did not answer the host: %s.\n", bare ? "emulator" : "bare loop", name);
            return 1;
        }
        rows.push_back({name, "ms", *bare, *emulator});
    }

    const std::optional<double> bareTransfer = MeasureBareTransfer();
    const std::optional<double> emulatorTransfer = MeasureEmulatorTransfer(EmulatorPath());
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

    if (!MeasureFlood(rows)) return 1;

    // The benches before may have left another session type in the settings file.
    WriteEmulatorSettings("[Default]\r\nSession Terminal Type=1\r\n");
    const std::optional<double> bareStart = MillisecondsToFirstScreen("\"" + OwnPath() + "\" -bare", false);
    const std::optional<double> emulatorStart =
        MillisecondsToFirstScreen("\"" + EmulatorPath() + "\" 127.0.0.1", true);
    if (!bareStart || !emulatorStart) {
        std::printf("The %s did not show its first screen.\n", bareStart ? "emulator" : "bare window");
        return 1;
    }
    rows.push_back({"Start to first painted screen", "ms", *bareStart, *emulatorStart});
    std::printf("%d rounds of each update after %d to warm up\n", kRounds, kWarmUpRounds);
    PrintTable(rows);
    return 0;
}
