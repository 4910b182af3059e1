// SOAK: a long day in one emulator. It starts the emulator with one 3270 session and 25 more of mixed
// classes (3270, 5250, VT) through the DDE System topic, against a loopback host of its own that numbers
// every record and checks each answer. Every session's host goes away after its share of a round and the
// session is closed and started again, so sessions reconnect all day; in each round the windows are
// resized and two windows are closed while a DDE client waits on them. After each round it prints the
// emulator's memory, handles and window-system objects, and at the end whether they stayed flat and what
// the 26 sessions cost beside one. It fails on a crash, a lost or reordered record, or growth.
//
//     SOAK.EXE [records [-no-waits]]    (100,000 records when none is given; -no-waits leaves out the
//                                        windows closed in the middle of a wait)
#include <winsock2.h>
// After the line above.
#include <windows.h>
// After windows.h.
#include <ddeml.h>
#include <psapi.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "soak/soak_host.h"

namespace vantro::soak {
namespace {

using Clock = std::chrono::steady_clock;

constexpr long long kDefaultRecords = 100'000;
constexpr int kSessions = 26;
constexpr int kPlannedRounds = 6;
constexpr int kMaximumRounds = 40;
constexpr int kWaitsClosedPerRound = 2;
constexpr DWORD kTransactionLimit = 20'000;
constexpr int kStartLimitSeconds = 60;
constexpr int kRoundLimitSeconds = 1800;
// Growth from the first round to the last that still counts as flat.
constexpr double kFlatMemoryBytes = 4.0 * 1024 * 1024;
constexpr long kFlatHandles = 50;
constexpr double kSessionsBudgetBytes = 32.0 * 1024 * 1024;
constexpr double kMegabyte = 1024.0 * 1024.0;
// A phase of a round that takes longer than this means the emulator has stopped answering.
constexpr auto kHangLimit = std::chrono::seconds(120);

struct SessionClass {
    TerminalClass terminal;
    const char* profile;
    char typeLetter;
};
constexpr SessionClass kClasses[] = {
    {TerminalClass::Tn3270, "S3270", '3'},
    {TerminalClass::Tn5250, "S5250", '5'},
    {TerminalClass::Vt, "SVT", 'T'},
};

std::string ProgramFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileName(nullptr, path, MAX_PATH);
    std::string folder(path);
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

bool WriteSettings() {
    char windows[MAX_PATH] = {};
    GetWindowsDirectory(windows, MAX_PATH);
    const std::string path = std::string(windows) + "\\VANTRO.INI";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    std::fputs(
        "[System.Settings]\r\nSkip Intro Dialog=On\r\n"
        "[Default]\r\nSession Terminal Type=1\r\n[S3270]\r\nSession Terminal Type=1\r\n"
        "[S5250]\r\nSession Terminal Type=4\r\n[SVT]\r\nSession Terminal Type=2\r\n",
        file);
    return std::fclose(file) == 0;
}

// A DDEML client with one conversation.
class DdeClient {
public:
    DdeClient() { DdeInitializeA(&instance_, Callback, APPCMD_CLIENTONLY, 0); }
    ~DdeClient() {
        disconnect();
        DdeUninitialize(instance_);
    }
    DdeClient(const DdeClient&) = delete;
    DdeClient& operator=(const DdeClient&) = delete;

    bool connect(const std::string& topic) {
        disconnect();
        HSZ service = DdeCreateStringHandleA(instance_, "VANTRO", CP_WINANSI);
        HSZ name = DdeCreateStringHandleA(instance_, topic.c_str(), CP_WINANSI);
        conversation_ = DdeConnect(instance_, service, name, nullptr);
        DdeFreeStringHandle(instance_, service);
        DdeFreeStringHandle(instance_, name);
        return conversation_ != nullptr;
    }
    void disconnect() {
        if (conversation_) DdeDisconnect(conversation_);
        conversation_ = nullptr;
    }
    bool execute(const std::string& text) {
        if (!conversation_) return false;
        HDDEDATA result = DdeClientTransaction(reinterpret_cast<LPBYTE>(const_cast<char*>(text.c_str())),
                                               static_cast<DWORD>(text.size() + 1), conversation_, nullptr,
                                               CF_TEXT, XTYP_EXECUTE, kTransactionLimit, nullptr);
        return result != nullptr;
    }
    std::optional<std::string> request(const char* item) {
        if (!conversation_) return std::nullopt;
        HSZ name = DdeCreateStringHandleA(instance_, item, CP_WINANSI);
        HDDEDATA data = DdeClientTransaction(nullptr, 0, conversation_, name, CF_TEXT, XTYP_REQUEST,
                                             kTransactionLimit, nullptr);
        DdeFreeStringHandle(instance_, name);
        if (!data) return std::nullopt;
        const DWORD size = DdeGetData(data, nullptr, 0, 0);
        std::string text(size, '\0');
        DdeGetData(data, reinterpret_cast<LPBYTE>(text.data()), size, 0);
        DdeFreeDataHandle(data);
        text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
        return text;
    }

private:
    static HDDEDATA CALLBACK Callback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
        return nullptr;
    }

    DWORD instance_ = 0;
    HCONV conversation_ = nullptr;
};

struct Figures {
    double privateBytes = 0;
    double workingSet = 0;
    DWORD handles = 0;
    DWORD gdiObjects = 0;
    DWORD userObjects = 0;
};

Figures Measure(HANDLE process) {
    Figures figures;
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory)) {
        // Some systems leave the private figure empty; the committed figure is then the nearest one.
        figures.privateBytes =
            static_cast<double>(memory.PrivateUsage ? memory.PrivateUsage : memory.PagefileUsage);
        figures.workingSet = static_cast<double>(memory.WorkingSetSize);
    }
    GetProcessHandleCount(process, &figures.handles);
    figures.gdiObjects = GetGuiResources(process, GR_GDIOBJECTS);
    figures.userObjects = GetGuiResources(process, GR_USEROBJECTS);
    return figures;
}

void PrintFigures(const char* when, const Figures& figures) {
    std::printf("  %-26s private %8.1f MB  working set %8.1f MB  handles %5lu  GDI %4lu  USER %4lu\n", when,
                figures.privateBytes / kMegabyte, figures.workingSet / kMegabyte, figures.handles,
                figures.gdiObjects, figures.userObjects);
    std::fflush(stdout);
}

// One session of the emulator as the soak drives it.
struct Slot {
    const SessionClass* kind = nullptr;
    std::string topic;
    HWND window = nullptr;
};

class Soak {
public:
    Soak(SoakHost& host, PROCESS_INFORMATION process) : host_(host), process_(process) {}

    bool alive() const { return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }

    // Starts a session of the class on the System topic and waits for its connection.
    std::optional<Slot> start(const SessionClass& kind) {
        const int before = host_.accepted();
        if (!system_.connect("System")) return std::nullopt;
        char command[128];
        std::snprintf(command, sizeof command, "[Start Session(%s,127.0.0.1,%i,N,%c)]", kind.profile,
                      host_.port(), kind.typeLetter);
        if (!system_.execute(command)) return refused("the Start Session execute was refused");
        const std::optional<std::string> letter = system_.request("Session Started");
        if (!letter || letter->empty() || letter->front() == ' ') return refused("no session was started");
        if (!waitUntil([&] { return host_.accepted() > before; }))
            return refused("the session did not connect");
        // The session's topic comes once its window has connected.
        HWND window = nullptr;
        if (!waitUntil([&] { return (window = windowOf(*letter)) != nullptr; }))
            return refused("the session's topic did not answer");
        return Slot{&kind, *letter, window};
    }

    static std::optional<Slot> refused(const char* why) {
        std::printf("  %s\n", why);
        return std::nullopt;
    }

    HWND windowOf(const std::string& topic) {
        DdeClient client;
        if (!client.connect(topic)) return nullptr;
        const std::optional<std::string> text = client.request("Emulator");
        return text ? reinterpret_cast<HWND>(static_cast<INT_PTR>(std::strtoll(text->c_str(), nullptr, 10)))
                    : nullptr;
    }

    // Closes the session's window and waits until it has gone.
    bool close(const Slot& slot) {
        if (!slot.window || !IsWindow(slot.window)) return true;
        PostMessage(slot.window, WM_CLOSE, 0, 0);
        return waitUntil([&] { return !IsWindow(slot.window); });
    }

    bool waitUntil(const auto& condition, int seconds = kStartLimitSeconds) {
        const auto limit = Clock::now() + std::chrono::seconds(seconds);
        while (Clock::now() < limit) {
            if (condition()) return true;
            if (!alive()) return false;
            MSG message;
            while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
            Sleep(20);
        }
        return false;
    }

private:
    SoakHost& host_;
    PROCESS_INFORMATION process_;
    DdeClient system_;
};

// What a DDE client that waits on a session has got to; the soak's thread reads it while the client's
// thread writes it.
struct WaitOnSession {
    std::atomic<bool> connected = false;
    std::atomic<bool> answered = false;
    std::atomic<bool> accepted = false;
};

// A DDE client that waits on a session in a thread of its own while the window is closed under it.
std::thread WaitOn(const std::string& topic, const std::string& command, WaitOnSession& wait) {
    return std::thread([topic, command, &wait] {
        DdeClient client;
        if (!client.connect(topic)) {
            std::printf("  no DDE conversation with session %s\n", topic.c_str());
            wait.answered = true;
            return;
        }
        wait.connected = true;
        wait.accepted = client.execute(command);
        wait.answered = true;
    });
}

int Run(long long wanted, bool closeInWaits) {
    if (!WriteSettings()) {
        std::printf("The settings file could not be written.\n");
        return 1;
    }
    SoakHost host;
    // The first session's share comes once; the other 25 take theirs in every round.
    const long long perConnection =
        (wanted + (kSessions - 1) * kPlannedRounds - 1) / ((kSessions - 1) * kPlannedRounds + 1);
    host.setRecordsPerConnection(perConnection);
    std::printf("Soak: %d sessions, %lld host records, %lld per connection\n", kSessions, wanted,
                perConnection);
    std::string commandLine =
        "\"" + ProgramFolder() + "..\\dist\\VANTRO32.EXE\" 127.0.0.1 " + std::to_string(host.port());
    STARTUPINFO startup{.cb = sizeof(STARTUPINFO)};
    PROCESS_INFORMATION process{};
    if (!CreateProcess(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &process)) {
        std::printf("The emulator could not be started.\n");
        return 1;
    }
    Soak soak(host, process);
    // A hung emulator can hold a DDE client without end; the watchdog ends the day with a fault then.
    std::atomic<long long> progress = Clock::now().time_since_epoch().count();
    std::atomic<bool> finished = false;
    std::thread watchdog([&] {
        while (!finished) {
            Sleep(1000);
            if (Clock::now() - Clock::time_point(Clock::duration(progress.load())) > kHangLimit) {
                std::printf("FAULT: the emulator stopped answering\nSoak FAILED\n");
                TerminateProcess(process.hProcess, 1);
                ExitProcess(1);
            }
        }
    });
    const auto stillGoing = [&] { progress = Clock::now().time_since_epoch().count(); };
    const auto began = Clock::now();
    int failures = 0;
    long long checked = 0;
    long long closedInWaits = 0;
    std::vector<Figures> rounds;
    Figures oneSession;
    const auto fail = [&](const char* what) {
        std::printf("FAULT: %s\n", what);
        ++failures;
    };

    std::vector<Slot> slots;
    if (!soak.waitUntil([&] { return host.accepted() == 1; })) {
        fail("the emulator's first session did not connect");
    } else {
        DdeClient system;
        if (!soak.waitUntil([&] { return system.connect("System"); }))
            fail("the DDE System topic did not answer");
        Sleep(2000);
        oneSession = Measure(process.hProcess);
        PrintFigures("one session", oneSession);
    }

    for (int round = 1; failures == 0 && checked < wanted && round <= kMaximumRounds; ++round) {
        const auto roundBegan = Clock::now();
        stillGoing();
        // Every session that the last round closed, and the rest of the 26, starts now; the first stays.
        for (std::size_t index = 0; failures == 0 && index + 1 < kSessions; ++index) {
            if (index < slots.size() && slots[index].window && IsWindow(slots[index].window)) continue;
            const SessionClass& kind = kClasses[index % std::size(kClasses)];
            stillGoing();
            const std::optional<Slot> slot = soak.start(kind);
            if (!slot) {
                fail("a session did not start");
                break;
            }
            if (index < slots.size()) {
                slots[index] = *slot;
            } else {
                slots.push_back(*slot);
            }
        }
        if (failures) break;
        // Windows are resized while records flow, and two are closed while a client waits on them.
        for (std::size_t index = 0; index < slots.size(); ++index) {
            const int width = 500 + static_cast<int>((index * 37 + round * 91) % 400);
            const int height = 300 + static_cast<int>((index * 53 + round * 67) % 300);
            SetWindowPos(slots[index].window, nullptr, 0, 0, width, height,
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        }
        std::printf("  round %d: %zu sessions started, waiting on two and closing them\n", round,
                    slots.size() + 1);
        std::vector<std::thread> waits;
        WaitOnSession waiting[kWaitsClosedPerRound];
        const auto waited = [&](int each) -> const Slot& {
            return slots[(round * kWaitsClosedPerRound + each) % slots.size()];
        };
        for (int each = 0; closeInWaits && each < kWaitsClosedPerRound; ++each)
            waits.push_back(
                WaitOn(waited(each).topic, each % 2 == 0 ? "[Pause(3)]" : "[Wait Unlock(3)]", waiting[each]));
        // A DDE client connects by sending to every top-level window, this thread's own among them, so this
        // thread goes on dispatching until its clients have their answers.
        const auto all = [&](bool connectedIsEnough) {
            return [&waiting, &waits, connectedIsEnough] {
                for (std::size_t each = 0; each < waits.size(); ++each)
                    if (!waiting[each].answered && !(connectedIsEnough && waiting[each].connected))
                        return false;
                return true;
            };
        };
        soak.waitUntil(all(true));
        Sleep(500);
        for (int each = 0; closeInWaits && each < kWaitsClosedPerRound; ++each) {
            if (!soak.close(waited(each))) {
                fail("a window closed in the middle of a wait did not go; the emulator stopped answering");
                // The waiting clients cannot end while the emulator hangs.
                TerminateProcess(process.hProcess, 1);
            }
        }
        if (!soak.waitUntil(all(false))) fail("a DDE wait on a closed window got no answer");
        for (std::thread& wait : waits) wait.join();
        rounds.push_back(Measure(process.hProcess));
        stillGoing();

        // The host's own answer limit catches a terminal that stops answering here.
        if (!soak.waitUntil(
                [&] {
                    stillGoing();
                    return host.running() == 0;
                },
                kRoundLimitSeconds))
            fail("the host's connections did not finish");
        stillGoing();
        for (const ConnectionResult& result : host.takeResults()) {
            checked += result.checked;
            if (result.closedByTerminal) ++closedInWaits;
            if (!result.fault.empty()) {
                std::printf("FAULT: %s session: %s\n", ClassName(result.terminal), result.fault.c_str());
                ++failures;
            }
        }
        if (!soak.alive()) fail("the emulator ended");
        const double seconds = std::chrono::duration<double>(Clock::now() - roundBegan).count();
        char label[64];
        std::snprintf(label, sizeof label, "round %d, 26 sessions", round);
        PrintFigures(label, rounds.back());
        std::printf("  round %d: %lld records checked in all, %.1f s for the round, %.0f records/s\n", round,
                    checked, seconds, static_cast<double>(perConnection * (kSessions - 1)) / seconds);
        // Every session's host goes: the windows close and the next round starts them again.
        host.endRound();
        for (const Slot& slot : slots)
            if (!soak.close(slot)) fail("a session window did not close");
        // The emulator ends a closed session's work after its window has gone.
        Sleep(2000);
        if (failures) break;
    }

    const double total = std::chrono::duration<double>(Clock::now() - began).count();
    std::printf("Records checked: %lld of %lld, in order, none lost, in %.1f s (%.0f records/s)\n", checked,
                wanted, total, static_cast<double>(checked) / total);
    std::printf("Connections closed by the emulator when a window went in a wait: %lld\n", closedInWaits);
    if (checked < wanted) fail("fewer records than asked for");
    if (rounds.size() >= 2) {
        const Figures& warm = rounds.front();
        const Figures& last = rounds.back();
        std::printf("After warm-up (round 1) and at the end (round %zu):\n", rounds.size());
        PrintFigures("after warm-up", warm);
        PrintFigures("at the end", last);
        std::printf("  growth: private %+.1f MB, working set %+.1f MB, handles %+ld, GDI %+ld, USER %+ld\n",
                    (last.privateBytes - warm.privateBytes) / kMegabyte,
                    (last.workingSet - warm.workingSet) / kMegabyte,
                    static_cast<long>(last.handles) - static_cast<long>(warm.handles),
                    static_cast<long>(last.gdiObjects) - static_cast<long>(warm.gdiObjects),
                    static_cast<long>(last.userObjects) - static_cast<long>(warm.userObjects));
        if (last.privateBytes - warm.privateBytes > kFlatMemoryBytes) fail("private bytes grew");
        if (static_cast<long>(last.handles) - static_cast<long>(warm.handles) > kFlatHandles)
            fail("handles grew");
        const double cost = warm.privateBytes - oneSession.privateBytes;
        std::printf("26 sessions beside one: %+.1f MB private (budget 32 MB)\n", cost / kMegabyte);
        if (cost > kSessionsBudgetBytes) fail("26 sessions cost more than 32 MB");
    }
    if (GetGuiResources(process.hProcess, GR_GDIOBJECTS) == 0)
        std::printf("GDI and USER counts are those the system reports; 0 means it keeps none.\n");
    finished = true;
    watchdog.join();
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    std::printf(failures ? "Soak FAILED\n" : "Soak passed\n");
    return failures ? 1 : 0;
}

}  // namespace
}  // namespace vantro::soak

int main(int argc, char** argv) {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const long long records = argc > 1 ? std::atoll(argv[1]) : vantro::soak::kDefaultRecords;
    const bool closeInWaits = !(argc > 2 && std::string_view(argv[2]) == "-no-waits");
    return vantro::soak::Run(records > 0 ? records : vantro::soak::kDefaultRecords, closeInWaits);
}
