// BENCH: how long a full-screen 3270 or 5250 update takes in the emulator, from the host's send to the
// painted screen and the reply, against a bare Win32 loop that receives the same bytes, draws 24 rows
// and replies; how long a 20 MB DFT receive takes with the progress dialog open, against a bare loop that
// exchanges the same blocks; how long the graphics library draws a picture of 10,000 line segments
// against GDI drawing the same polylines; and how long 20 MB of scrolling VT text takes against a bare
// loop that draws 24 rows after each read. It prints each pair and its ratio; it is a measurement, not a
// test.
#include <windows.h>

#include <cstdio>
#include <string>
#include <thread>
#include <utility>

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

bool MeasureFlood() {
    const std::optional<FloodResult> bare = MeasureBareFlood();
    const std::optional<FloodResult> optimised =
        MeasureEmulatorFlood(EmulatorPath().c_str(), false, kFloodBytes);
    const std::optional<FloodResult> trueDisplay =
        MeasureEmulatorFlood(EmulatorPath().c_str(), true, kTrueDisplayFloodBytes);
    if (!bare || !optimised || !trueDisplay) {
        std::printf("The %s did not take the VT flood.\n", !bare ? "bare loop" : "emulator");
        return false;
    }
    std::printf(
        "VT flood of %.0f MB of scrolling text in pieces of %zu bytes, to the cursor report behind it:\n",
        Megabytes(kFloodBytes), kFloodPiece);
    std::printf("  bare Win32 loop                 %8.2f s\n", bare->seconds);
    std::printf("  emulator, true display off      %8.2f s   ratio %5.2f\n", optimised->seconds,
                optimised->seconds / bare->seconds);
    PrintWatch(*optimised);
    const double share = static_cast<double>(kTrueDisplayFloodBytes) / kFloodBytes;
    std::printf("  emulator, true display on, first %.0f MB %8.2f s   ratio %5.2f to the bare loop's share\n",
                Megabytes(kTrueDisplayFloodBytes), trueDisplay->seconds,
                trueDisplay->seconds / (bare->seconds * share));
    PrintWatch(*trueDisplay);
    return true;
}

}  // namespace
}  // namespace vantro::bench

int main() {
    using namespace vantro::bench;
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    for (const auto& [protocol, name] :
         {std::pair(Protocol::Tn3270, "3270"), std::pair(Protocol::Tn5250, "5250")}) {
        const std::optional<double> bare = MeasureBareLoop(protocol);
        const std::optional<double> emulator = MeasureEmulator(protocol);
        if (!bare || !emulator) {
            std::printf("The %s did not answer the %s host.\n", bare ? "emulator" : "bare loop", name);
            return 1;
        }
        std::printf("Full-screen %s update, send to painted screen and reply, %d rounds:\n", name, kRounds);
        std::printf("  bare Win32 loop  %8.3f ms\n  emulator         %8.3f ms\n  ratio            %8.2f\n",
                    *bare, *emulator, *emulator / *bare);
        std::fflush(stdout);
    }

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
    std::fflush(stdout);
    return MeasureFlood() ? 0 : 1;
}
