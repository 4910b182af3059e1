// SOAK: a long day in one emulator. It starts the emulator with one 3270 session and 25 more of mixed
// classes (3270, 5250, VT) through the DDE System topic, against a loopback host of its own that numbers
// every record and checks each answer. Every session's host goes away after its share of a round and the
// session is closed and started again, so sessions reconnect all day. In each round the windows are
// resized while records flow, two 3270 sessions move a file to the host and back with IND$FILE, and two
// windows are closed while DDE clients wait on them: one in a pause, one whose host never answers the
// Enter of a keystroke poke while another client waits for its keyboard. After each round it prints the
// emulator's memory, handles, GDI objects and windows, and at the end whether they stayed flat and what
// the 26 sessions cost beside one. It fails on a crash, a lost or reordered record, a file that arrives
// changed, a wait that outlives its window or is answered as done, or growth.
//
//     SOAK.EXE [records [-no-waits]]    (100,000 records when none is given; -no-waits leaves out the
//                                        windows closed in the middle of a wait)
#include <winsock2.h>
// After the line above.
#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "soak/process_figures.h"
#include "soak/soak_dde.h"
#include "soak/soak_host.h"

namespace vantro::soak {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::seconds;

constexpr long long kDefaultRecords = 100'000;
constexpr int kSessions = 26;
constexpr int kPlannedRounds = 6;
constexpr int kMaximumRounds = 40;
constexpr auto kStartLimit = seconds(60);
constexpr auto kRoundLimit = seconds(3600);
// A transfer waits its turn behind the others, since the emulator moves one file at a time.
constexpr auto kTransferLimit = seconds(600);
// A wait on a closed window must be answered within this of the close; the waits themselves are longer.
constexpr auto kAnswerAfterClose = seconds(5);
constexpr const char* kPause = "[Pause(20)]";
constexpr const char* kWaitUnlock = "[Wait Unlock(20)]";
constexpr const char* kEnterKey = "@E";
// Growth from the first round to the last that still counts as flat.
constexpr double kFlatMemoryBytes = 4.0 * 1024 * 1024;
constexpr long kFlatHandles = 50;
constexpr long kFlatGdiObjects = 50;
constexpr double kSessionsBudgetBytes = 32.0 * 1024 * 1024;
constexpr double kMegabyte = 1024.0 * 1024.0;
// A phase of a round that takes longer than this means the emulator has stopped answering.
constexpr auto kHangLimit = seconds(180);

struct SessionClass {
    TerminalClass terminal;
    const char* profile;
    char typeLetter;
};
// Slots take the classes in turn, so every third slot from the first is a 3270 session.
constexpr SessionClass kClasses[] = {
    {TerminalClass::Tn3270, "S3270", '3'},
    {TerminalClass::Tn5250, "S5250", '5'},
    {TerminalClass::Vt, "SVT", 'T'},
};
constexpr int k3270Slots = (kSessions - 1 + 2) / 3;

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

std::string ReadFile(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

bool WriteFile(const std::string& name, const Bytes& contents) {
    std::ofstream file(name, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(contents.data()), static_cast<std::streamsize>(contents.size()));
    return static_cast<bool>(file.flush());
}

// Every byte value, IAC among them, in an order and a length of the connection's own.
Bytes TransferFile(int connection) {
    Bytes file(2000 + static_cast<std::size_t>(connection) * 7919 % 60000);
    std::uint32_t state = 2463534242u + static_cast<std::uint32_t>(connection);
    for (Byte& byte : file) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<Byte>(state);
    }
    return file;
}

void PrintFigures(const char* when, const ProcessFigures& figures) {
    std::printf("  %-28s private %6.1f MB  working set %6.1f MB  handles %5ld  GDI %5ld  windows %4ld\n",
                when, figures.privateBytes / kMegabyte, figures.workingSet / kMegabyte, figures.handles,
                figures.gdiObjects, figures.windows);
}

// One session of the emulator as the soak drives it.
struct Slot {
    const SessionClass* kind = nullptr;
    std::string topic;
    HWND window = nullptr;
    int connection = 0;  // the host's number of its connection
};

// Faults that the soak's threads find, for the main thread to count.
class Faults {
public:
    void add(const std::string& what) {
        const std::lock_guard lock(mutex_);
        std::printf("FAULT: %s\n", what.c_str());
        ++count_;
    }
    int count() {
        const std::lock_guard lock(mutex_);
        return count_;
    }

private:
    std::mutex mutex_;
    int count_ = 0;
};

class Soak {
public:
    Soak(SoakHost& host, PROCESS_INFORMATION process) : host_(host), process_(process) {}

    bool alive() const { return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }

    // Starts a session of the class on the System topic and waits for its connection. A file given
    // goes to the host and back in the middle of the connection's records.
    std::optional<Slot> start(const SessionClass& kind, const std::optional<Bytes>& transfer) {
        const int connection = host_.accepted() + 1;
        if (transfer) host_.planTransfer(connection, *transfer);
        if (!system_.connected() && !system_.connect("System"))
            return refused("the System topic did not answer");
        char command[128];
        std::snprintf(command, sizeof command, "[Start Session(%s,127.0.0.1,%i,N,%c)]", kind.profile,
                      host_.port(), kind.typeLetter);
        if (!system_.execute(command)) return refused("the Start Session execute was refused");
        const std::optional<std::string> letter = system_.request("Session Started");
        if (!letter || letter->empty() || letter->front() == ' ') return refused("no session was started");
        if (!waitUntil([&] { return host_.accepted() >= connection; }))
            return refused("the session did not connect");
        // The session's topic comes once its window has connected. Wine keeps a window for every connect
        // that no server took, so the soak connects only to a topic that the System topic lists.
        const auto listed = [&] {
            const std::string topics = "\r" + system_.request("Topics").value_or("") + "\r";
            return topics.find("\r" + *letter + "\r") != std::string::npos;
        };
        HWND window = nullptr;
        if (!waitUntil(listed) || !(window = windowOf(*letter)))
            return refused("the session's topic did not answer");
        return Slot{&kind, *letter, window, connection};
    }

    static std::optional<Slot> refused(const char* why) {
        std::printf("  %s\n", why);
        return std::nullopt;
    }

    HWND windowOf(const std::string& topic) {
        if (!session_.connect(topic)) return nullptr;
        const std::optional<std::string> text = session_.request("Emulator");
        session_.disconnect();
        return text ? reinterpret_cast<HWND>(static_cast<INT_PTR>(std::strtoll(text->c_str(), nullptr, 10)))
                    : nullptr;
    }

    // Closes the session's window and waits until it has gone.
    bool close(const Slot& slot) {
        if (!slot.window || !IsWindow(slot.window)) return true;
        PostMessage(slot.window, WM_CLOSE, 0, 0);
        return waitUntil([&] { return !IsWindow(slot.window); });
    }

    bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = kStartLimit) {
        return PumpUntil([&] { return condition() || !alive(); }, limit) && alive();
    }

    ProcessFigures measure() const { return MeasureProcess(process_.hProcess, process_.dwProcessId); }

private:
    SoakHost& host_;
    PROCESS_INFORMATION process_;
    DdeClient system_;
    DdeClient session_;
};

// A DDE client that waits on a session in a thread of its own while the window is closed under it: an
// execute, or keys to poke. It connects at once and sends when told. The soak's thread reads what it has
// got to while the client's thread writes.
class WaitOnSession {
public:
    WaitOnSession(std::string topic, std::string command)
        : topic_(std::move(topic)), command_(std::move(command)) {
        thread_ = std::thread([this] { run(); });
    }
    ~WaitOnSession() {
        go_ = true;
        thread_.join();
    }
    WaitOnSession(const WaitOnSession&) = delete;
    WaitOnSession& operator=(const WaitOnSession&) = delete;

    void go() { go_ = true; }
    const std::string& command() const { return command_; }
    bool connected() const { return connected_; }
    bool answered() const { return answered_; }
    bool taken() const { return taken_; }
    Clock::time_point answeredAt() const { return Clock::time_point(Clock::duration(answeredAt_.load())); }

private:
    void run() {
        DdeClient client(true);
        if (client.connect(topic_)) {
            connected_ = true;
            PumpUntil([this] { return go_.load(); }, kStartLimit);
            taken_ = command_.front() == '[' ? client.execute(command_) : client.poke("Keystroke", command_);
        }
        answeredAt_ = Clock::now().time_since_epoch().count();
        answered_ = true;
    }

    std::string topic_;
    std::string command_;
    std::atomic<bool> go_ = false;
    std::atomic<bool> connected_ = false;
    std::atomic<bool> answered_ = false;
    std::atomic<bool> taken_ = false;
    std::atomic<Clock::rep> answeredAt_ = 0;
    std::thread thread_;
};

// Closes two windows in the middle of waits: a pause on one session, and on a 3270 session whose host
// holds back, an Enter poked that waits for the host and a wait for the keyboard behind it. Every window
// must go, each wait must be answered at once, the pause and the keyboard wait as failed (their session
// has gone) and the poke as taken (it is, whatever its keys did).
void CloseInTheMiddleOfWaits(Soak& soak, SoakHost& host, const Slot& paused, const Slot& held,
                             Faults& faults) {
    host.hold(held.connection);
    if (!soak.waitUntil([&] { return host.held(held.connection); })) {
        faults.add("the host could not hold a connection");
        return;
    }
    std::vector<std::unique_ptr<WaitOnSession>> waits;
    waits.push_back(std::make_unique<WaitOnSession>(held.topic, kEnterKey));
    waits.push_back(std::make_unique<WaitOnSession>(held.topic, kWaitUnlock));
    waits.push_back(std::make_unique<WaitOnSession>(paused.topic, kPause));
    const auto allOf = [&](bool (WaitOnSession::*state)() const) {
        return [&waits, state] {
            for (const auto& wait : waits)
                if (!((*wait).*state)() && !wait->answered()) return false;
            return true;
        };
    };
    soak.waitUntil(allOf(&WaitOnSession::connected));
    waits[0]->go();
    // The Enter has gone to the host, which never answers it, so the keyboard stays locked.
    if (!soak.waitUntil([&] { return host.heldTerminalSpoke(held.connection) || waits[0]->answered(); }))
        faults.add("the poked Enter did not reach the host");
    waits[1]->go();
    waits[2]->go();
    PumpUntil([] { return false; }, std::chrono::milliseconds(1000));
    for (const auto& wait : waits)
        if (wait->answered()) faults.add(wait->command() + " was answered before its window closed");

    host.expectClose(held.connection);
    host.expectClose(paused.connection);
    for (const Slot* slot : {&held, &paused})
        if (!soak.close(*slot)) faults.add("a window closed in the middle of a wait did not go");
    const Clock::time_point closed = Clock::now();
    if (!soak.waitUntil(allOf(&WaitOnSession::answered)))
        faults.add("a DDE wait on a closed window got no answer");
    for (const auto& wait : waits) {
        if (!wait->answered()) continue;
        if (wait->answeredAt() - closed > kAnswerAfterClose)
            faults.add(wait->command() + " went on after its window had closed");
        if (wait->taken() != (wait->command() == kEnterKey))
            faults.add(wait->command() + (wait->taken() ? " was answered as done on a closed window"
                                                        : " poked into a closing window was refused"));
    }
}

// Moves each planned file to the host and back, one at a time, on the DDE commands of the session's
// topic; the host checks what it gets and this what comes back.
void DriveTransfers(SoakHost& host, const std::vector<Slot>& slots, std::atomic<bool>& connected,
                    Faults& faults) {
    // Connected before the clients that wait come, which must not be sent a connect while they wait.
    std::vector<std::unique_ptr<DdeClient>> clients;
    for (const Slot& slot : slots) {
        clients.push_back(std::make_unique<DdeClient>());
        if (!clients.back()->connect(slot.topic))
            faults.add("no DDE conversation with session " + slot.topic);
    }
    connected = true;
    for (std::size_t index = 0; index < slots.size(); ++index) {
        const Slot& slot = slots[index];
        DdeClient& client = *clients[index];
        const int connection = slot.connection;
        const std::string sent = "C:\\SOAK" + std::to_string(connection) + ".OUT";
        const std::string back = "C:\\SOAK" + std::to_string(connection) + ".IN";
        const std::string hostFile = TransferHostFile(connection);
        const Bytes file = TransferFile(connection);
        const auto reaches = [&](TransferStep step) {
            return PumpUntil([&] { return host.transferStep(connection) == step || host.ended(connection); },
                             kTransferLimit) &&
                   host.transferStep(connection) == step;
        };
        if (!WriteFile(sent, file) || !reaches(TransferStep::AwaitingSend) ||
            !client.execute("[Send File(" + sent + " " + hostFile + ")]")) {
            faults.add("session " + slot.topic + " did not start its send");
            continue;
        }
        std::remove(back.c_str());
        if (!reaches(TransferStep::AwaitingReceive) ||
            !client.execute("[Receive File(" + back + " " + hostFile + ")]")) {
            faults.add("session " + slot.topic + " did not start its receive");
            continue;
        }
        // The terminal has the whole file once the host has finished and the session says it is idle.
        const std::string idle = slot.topic + " 0";
        if (!reaches(TransferStep::Finished) ||
            !PumpUntil([&] { return client.request("File Transfer") == idle; }, kStartLimit)) {
            faults.add("session " + slot.topic + " did not finish its receive");
            continue;
        }
        const std::string arrived = ReadFile(back);
        if (arrived != std::string(file.begin(), file.end()))
            faults.add("session " + slot.topic + " received " + std::to_string(arrived.size()) +
                       " bytes that differ from the " + std::to_string(file.size()) + " sent");
        std::remove(sent.c_str());
        std::remove(back.c_str());
    }
}

// Which slots do what in a round: two 3270 slots transfer, one is held, and a 5250 or VT slot pauses.
struct RoundPlan {
    std::size_t transferring[2];
    std::size_t held;
    std::size_t paused;

    explicit RoundPlan(int round) {
        const auto slot3270 = [&](int nth) {
            return static_cast<std::size_t>(3 * ((3 * round + nth) % k3270Slots));
        };
        transferring[0] = slot3270(1);
        transferring[1] = slot3270(2);
        held = slot3270(0);
        paused = static_cast<std::size_t>((round % 2 ? 1 : 2) + 3 * (round % (k3270Slots - 1)));
    }
    bool transfers(std::size_t slot) const { return slot == transferring[0] || slot == transferring[1]; }
};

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
    std::atomic<Clock::rep> progress = Clock::now().time_since_epoch().count();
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
    Faults faults;
    long long checked = 0;
    int transfers = 0, closedInWaits = 0;
    std::vector<ProcessFigures> full, emptied;
    ProcessFigures oneSession;

    std::vector<Slot> slots;
    if (!soak.waitUntil([&] { return host.accepted() == 1; })) {
        faults.add("the emulator's first session did not connect");
    } else {
        DdeClient system;
        if (!soak.waitUntil([&] { return system.connect("System"); }))
            faults.add("the DDE System topic did not answer");
        PumpUntil([] { return false; }, seconds(2));
        oneSession = soak.measure();
        PrintFigures("one session", oneSession);
    }

    for (int round = 1; faults.count() == 0 && checked < wanted && round <= kMaximumRounds; ++round) {
        const auto roundBegan = Clock::now();
        const RoundPlan plan(round);
        stillGoing();
        // Every session that the last round closed starts again now; the first stays.
        std::vector<Slot> transferring;
        for (std::size_t index = 0; faults.count() == 0 && index + 1 < kSessions; ++index) {
            if (index < slots.size() && slots[index].window && IsWindow(slots[index].window)) continue;
            const SessionClass& kind = kClasses[index % std::size(kClasses)];
            stillGoing();
            const bool transfer = plan.transfers(index);
            const std::optional<Slot> slot =
                soak.start(kind, transfer ? std::optional(TransferFile(host.accepted() + 1)) : std::nullopt);
            if (!slot) {
                faults.add("a session did not start");
                break;
            }
            if (transfer) transferring.push_back(*slot);
            if (index < slots.size()) {
                slots[index] = *slot;
            } else {
                slots.push_back(*slot);
            }
        }
        if (faults.count()) break;
        std::atomic<bool> driverConnected = false;
        std::thread transferDriver([&] { DriveTransfers(host, transferring, driverConnected, faults); });
        // Windows are resized while records flow.
        for (std::size_t index = 0; index < slots.size(); ++index) {
            const int width = 500 + static_cast<int>((index * 37 + round * 91) % 400);
            const int height = 300 + static_cast<int>((index * 53 + round * 67) % 300);
            SetWindowPos(slots[index].window, nullptr, 0, 0, width, height,
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        }
        PumpUntil([] { return false; }, seconds(2));
        full.push_back(soak.measure());
        std::printf("  round %d: %zu sessions started in %.1f s, files moving on sessions %s and %s\n", round,
                    slots.size() + 1, std::chrono::duration<double>(Clock::now() - roundBegan).count(),
                    transferring.size() > 0 ? transferring[0].topic.c_str() : "-",
                    transferring.size() > 1 ? transferring[1].topic.c_str() : "-");
        soak.waitUntil([&] { return driverConnected.load(); });
        if (closeInWaits) {
            CloseInTheMiddleOfWaits(soak, host, slots[plan.paused], slots[plan.held], faults);
            closedInWaits += 2;
        }
        stillGoing();

        // The host's own answer limits catch a terminal that stops answering here.
        if (!soak.waitUntil(
                [&] {
                    stillGoing();
                    return host.running() == 0;
                },
                kRoundLimit))
            faults.add("the host's connections did not finish");
        transferDriver.join();
        transfers += static_cast<int>(transferring.size());
        stillGoing();
        for (const ConnectionResult& result : host.takeResults()) {
            checked += result.checked;
            if (!result.fault.empty())
                faults.add(std::string(ClassName(result.terminal)) + " connection " +
                           std::to_string(result.number) + ": " + result.fault);
        }
        if (!soak.alive()) faults.add("the emulator ended");
        const double time = std::chrono::duration<double>(Clock::now() - roundBegan).count();
        char label[64];
        std::snprintf(label, sizeof label, "round %d, 26 sessions", round);
        PrintFigures(label, full.back());
        std::printf("  round %d: %lld records checked in all, %.1f s for the round, %.0f records/s\n", round,
                    checked, time, static_cast<double>(perConnection * (kSessions - 1)) / time);
        // Every session's host goes: the windows close and the next round starts them again.
        host.endRound();
        for (const Slot& slot : slots)
            if (!soak.close(slot)) faults.add("a session window did not close");
        // The emulator ends a closed session's work after its window has gone.
        PumpUntil([] { return false; }, seconds(2));
        emptied.push_back(soak.measure());
        std::snprintf(label, sizeof label, "round %d, one session again", round);
        PrintFigures(label, emptied.back());
    }

    const double total = std::chrono::duration<double>(Clock::now() - began).count();
    std::printf("Records checked: %lld of %lld, in order, none lost, in %.1f s (%.0f records/s)\n", checked,
                wanted, total, static_cast<double>(checked) / total);
    std::printf("Files moved to the host and back: %d; windows closed in the middle of waits: %d\n",
                transfers, closedInWaits);
    if (checked < wanted) faults.add("fewer records than asked for");
    if (full.size() >= 2) {
        std::printf("After warm-up (round 1) and at the end (round %zu):\n", full.size());
        PrintFigures("26 sessions, after warm-up", full.front());
        PrintFigures("26 sessions, at the end", full.back());
        PrintFigures("one session, after warm-up", emptied.front());
        PrintFigures("one session, at the end", emptied.back());
        for (const auto* figures : {&full, &emptied}) {
            const ProcessFigures& warm = figures->front();
            const ProcessFigures& last = figures->back();
            std::printf(
                "  growth with %s: private %+.1f MB, working set %+.1f MB, handles %+ld, GDI %+ld, "
                "windows %+ld\n",
                figures == &full ? "26 sessions" : "one session",
                (last.privateBytes - warm.privateBytes) / kMegabyte,
                (last.workingSet - warm.workingSet) / kMegabyte, last.handles - warm.handles,
                last.gdiObjects - warm.gdiObjects, last.windows - warm.windows);
            if (last.privateBytes - warm.privateBytes > kFlatMemoryBytes) faults.add("private memory grew");
            if (last.handles - warm.handles > kFlatHandles) faults.add("handles grew");
            if (last.gdiObjects - warm.gdiObjects > kFlatGdiObjects) faults.add("GDI objects grew");
        }
        const double cost = full.front().privateBytes - oneSession.privateBytes;
        std::printf("26 sessions beside one: %+.1f MB private (budget 32 MB)\n", cost / kMegabyte);
        if (cost > kSessionsBudgetBytes) faults.add("26 sessions cost more than 32 MB");
    }
    finished = true;
    watchdog.join();
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    std::printf(faults.count() ? "Soak FAILED\n" : "Soak passed\n");
    return faults.count() ? 1 : 0;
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
