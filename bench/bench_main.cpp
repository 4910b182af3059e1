// BENCH: how long a full-screen 3270 or 5250 update takes in the emulator, from the host's send to the
// painted screen and the reply, against a bare Win32 loop that receives the same bytes, draws 24 rows
// and replies. It prints both and their ratio; it is a measurement, not a test.
#include <windows.h>

#include <cstdio>
#include <string>
#include <thread>
#include <utility>

#include "bench/bare_terminal.h"
#include "bench/bench_host.h"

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

// The emulator reads its settings file from the Windows folder.
void WriteSettings(const std::string& contents) {
    char folder[MAX_PATH] = {};
    GetWindowsDirectory(folder, MAX_PATH);
    const HANDLE file = CreateFile((std::string(folder) + "\\VANTRO.INI").c_str(), GENERIC_WRITE, 0, nullptr,
                                   CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr);
    CloseHandle(file);
}

std::optional<double> MeasureEmulator(Protocol protocol) {
    WriteSettings(protocol == Protocol::Tn5250 ? "[Default]\r\nSession Terminal Type=4\r\n"
                                               : "[Default]\r\nSession Terminal Type=1\r\n");
    BenchHost host(protocol);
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
    return 0;
}
