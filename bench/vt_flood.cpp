/*
 * Measures how fast a terminal takes in a flood of text, and how well the emulator's window
 * responds meanwhile. FloodHost sends the text and then a cursor request on one thread, while its
 * reader thread looks for the answer; atomics carry the state between them. The bare measurement
 * puts the host on a second thread and runs the window's message loop on the caller's. The
 * emulator measurement floods from the calling thread while Watch probes the window from another.
 * A host is used in the order accept, flood, end, and the text is built before any clock starts.
 */
#include "bench/vt_flood.h"

#include <winsock2.h>
// After the line above.
#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "bench/bare_terminal.h"
#include "bench/bench_host.h"

namespace vantro::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRows = 24, kColumns = 80;
constexpr char kCursorRequest[] = "\x1b[6n";
// Must differ from the characters of a cursor answer, since the reader tells the two apart byte by
// byte.
constexpr char kTypedKey = 'k';
constexpr auto kFloodLimit = std::chrono::seconds(300);

// Lines of 80 bytes with their line end, each one different from the one before.
const std::string& FloodText() {
    // Built once, on the first call, and shared by all later ones.
    static const std::string text = [] {
        std::string all;
        all.reserve(kFloodBytes);
        for (std::size_t line = 0; all.size() < kFloodBytes; ++line) {
            char number[16];
            std::snprintf(number, sizeof number, "%08zu ", line);
            all += number;
            for (int column = 9; column < kColumns - 2; ++column)
                all += static_cast<char>('a' + (line + static_cast<std::size_t>(column)) % 26);
            all += "\r\n";
        }
        // Cuts a last line that runs over. With 20 MB and 80 bytes a line, 262144 lines fit
        // exactly and nothing is cut.
        all.resize(kFloodBytes);
        return all;
    }();
    return text;
}

class FloodHost {
public:
    FloodHost() : listener_(ListenOnLoopback(port_)) {}
    ~FloodHost() {
        // The shutdown makes the reader's recv return, without which the join would wait on. The
        // sockets are closed only after the join, so the reader never works on a closed handle.
        if (reader_.joinable()) {
            shutdown(connection_, SD_BOTH);
            reader_.join();
        }
        if (connection_ != INVALID_SOCKET) closesocket(connection_);
        if (listener_ != INVALID_SOCKET) closesocket(listener_);
    }
    FloodHost(const FloodHost&) = delete;
    FloodHost& operator=(const FloodHost&) = delete;

    int port() const { return port_; }

    // The terminal's own offers are read and left unanswered: the flood needs no telnet option.
    bool accept(bool settle) {
        connection_ = AcceptWithinLimit(listener_);
        if (connection_ == INVALID_SOCKET) return false;
        // Gives the emulator a second to show its window, because the caller looks for that window
        // once, right after this returns.
        if (settle) Sleep(1000);
        // The reader starts only when the connection is set, as it uses the member without a lock.
        reader_ = std::thread([this] { read(); });
        return true;
    }

    // Sends the first bytes of the flood and the cursor request, and waits for the answer.
    std::optional<double> flood(std::size_t bytes = kFloodBytes) {
        // A count above the text's length is cut to that length by substr.
        const std::string_view text = std::string_view(FloodText()).substr(0, bytes);
        const auto start = Clock::now();
        for (std::size_t at = 0; at < text.size(); at += kFloodPiece) {
            if (!send(text.data() + at, std::min(kFloodPiece, text.size() - at))) return std::nullopt;
            // Counts in whole pieces, for a watcher that only needs to know roughly how far the
            // flood has come.
            sent_ = at + kFloodPiece;
        }
        // Set before the request goes out, because the answer can arrive before send returns.
        // Until then an 'R' in the incoming bytes is not taken for the answer.
        flooded_ = true;
        if (!send(kCursorRequest, sizeof kCursorRequest - 1)) return std::nullopt;
        while (!answered_) {
            // The limit runs from the start of the flood, not from the request. A closed
            // connection ends the wait early.
            if (Clock::now() - start > kFloodLimit || closed_) return std::nullopt;
            Sleep(1);
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    // Ends the connection, which ends the bare loop.
    void close() { shutdown(connection_, SD_BOTH); }

    std::size_t sent() const { return sent_; }
    // The terminal has answered the request behind the flood, or gone.
    bool done() const { return answered_ || closed_; }
    bool keyArrivedDuringFlood() const { return keyDuringFlood_; }

private:
    // Repeats until the socket has taken every byte, as one call may accept fewer.
    bool send(const char* bytes, std::size_t count) {
        while (count > 0) {
            const int done = ::send(connection_, bytes, static_cast<int>(count), 0);
            if (done <= 0) return false;
            bytes += done;
            count -= static_cast<std::size_t>(done);
        }
        return true;
    }

    void read() {
        char buffer[4096];
        for (;;) {
            const int got = recv(connection_, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            for (int i = 0; i < got; ++i) {
                // The key counts only if it comes before the cursor answer, that is, while the
                // terminal is still working through the flood.
                if (buffer[i] == kTypedKey && !answered_) keyDuringFlood_ = true;
                // Only the answer's final letter is looked for, so an answer split over two reads
                // is still recognised.
                if (buffer[i] == 'R' && flooded_) answered_ = true;
            }
        }
        // Reached on a close and on an error alike; it releases both flood() and the watcher from
        // their waiting.
        closed_ = true;
    }

    int port_ = 0;  // before the listener, which sets it
    SOCKET listener_ = INVALID_SOCKET;
    SOCKET connection_ = INVALID_SOCKET;
    std::thread reader_;
    // Written by the flooding thread and by the reader, and also read by the watcher's thread,
    // hence atomic.
    std::atomic<std::size_t> sent_ = 0;
    std::atomic<bool> flooded_ = false, answered_ = false, closed_ = false, keyDuringFlood_ = false;
};

// The bare loop: a window, an asynchronous socket, 24 rows of 80 that scroll, all drawn after each read.
struct BareVt : BareWindow {
    // The rows have no terminating zero; draw() passes the length instead.
    char rows[kRows][kColumns] = {};
    int row = 0, column = 0;
    std::string tail;  // the end of the last piece, where the cursor request may begin

    // A line feed keeps the column and a carriage return keeps the row, so a new line needs both.
    // There is no wrapping: characters past column 80 are dropped. Other control bytes are stored
    // like text.
    void put(char c) {
        if (c == '\r') {
            column = 0;
        } else if (c == '\n') {
            if (++row == kRows) {
                // Scrolls by moving 23 rows, 1840 bytes, up by one. The regions overlap, which
                // memmove allows and memcpy does not.
                std::memmove(rows[0], rows[1], sizeof rows - sizeof rows[0]);
                std::memset(rows[kRows - 1], ' ', kColumns);
                row = kRows - 1;
            }
        } else if (column < kColumns) {
            rows[row][column++] = c;
        }
    }
    void draw() {
        HDC dc = GetDC(window);
        HGDIOBJ old = SelectObject(dc, font);
        SetTextColor(dc, RGB(0, 255, 0));
        SetBkColor(dc, RGB(0, 0, 0));
        for (int r = 0; r < kRows; ++r) {
            const RECT line{0, r * 16, kColumns * 8, (r + 1) * 16};
            // ETO_OPAQUE fills the line's rectangle with the background as it draws, so old
            // characters vanish without a separate erase.
            ExtTextOut(dc, 0, r * 16, ETO_OPAQUE | ETO_CLIPPED, &line, rows[r], kColumns, nullptr);
        }
        SelectObject(dc, old);
        ReleaseDC(window, dc);
    }
    void onReadable() {
        char buffer[kFloodPiece];
        const int count = recv(socket, buffer, sizeof buffer, 0);
        if (count <= 0) return PostQuitMessage(0);
        for (int i = 0; i < count; ++i) put(buffer[i]);
        draw();
        // The new piece is joined to the kept end before the search: if one read ends in ESC [ 6
        // and the next begins with n, the request is still found.
        tail.append(buffer, static_cast<std::size_t>(count));
        if (tail.find(kCursorRequest) != std::string::npos) {
            // The position is fixed, as the host looks only for the final R.
            const char answer[] = "\x1b[24;1R";
            ::send(socket, answer, sizeof answer - 1, 0);
            // Emptied so that the next read does not find and answer the same request again.
            tail.clear();
        }
        // Keeps five bytes, the size of the array with its terminating zero. Three would do for a
        // split request of four.
        if (tail.size() > sizeof kCursorRequest) tail.erase(0, tail.size() - sizeof kCursorRequest);
    }
};

// The way from the window procedure to the terminal. It is null outside RunBareVt, and socket
// messages then go to the default procedure.
BareVt* bare = nullptr;

LRESULT CALLBACK BareVtWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kBareSocketMessage && bare) {
        if (WSAGETSELECTEVENT(lParam) == FD_CLOSE) {
            PostQuitMessage(0);
        } else {
            bare->onReadable();
        }
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

void RunBareVt(int port) {
    BareVt terminal;
    // The rows start as zero bytes, which are not blanks when drawn by length, so they are filled
    // with spaces.
    std::memset(terminal.rows, ' ', sizeof terminal.rows);
    bare = &terminal;
    RunBareWindow("BareVtTerminal", BareVtWindowProc, port, terminal);
    // The terminal is a local, so the pointer must not outlive this call.
    bare = nullptr;
}

struct WindowSearch {
    DWORD processId;
    HWND found = nullptr;
};

BOOL CALLBACK TakeSessionWindow(HWND window, LPARAM parameter) {
    auto* wanted = reinterpret_cast<WindowSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // The menu bar sets the session window apart from the process's other visible windows.
    if (owner != wanted->processId || !IsWindowVisible(window) || !GetMenu(window)) return TRUE;
    wanted->found = window;
    return FALSE;
}

HWND SessionWindowOf(DWORD processId) {
    WindowSearch search{processId};
    EnumWindows(TakeSessionWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Reads at most 4096 bytes and returns an empty text if the file cannot be opened. It does not ask
// for the size first, since files under /proc commonly report 0.
std::string ReadSmallFile(const std::string& path) {
    std::string text;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        text.assign(buffer, std::fread(buffer, 1, sizeof buffer, file));
        std::fclose(file);
    }
    return text;
}

// Under Wine another process's counters stay empty; there the Linux process of the emulator, found once
// by its command line, tells its resident size.
std::size_t ResidentSizeUnderWine(int port) {
    static int foundPort = 0;
    static std::string status;
    // A new port means a new emulator, so the search runs once per port. A search without a match
    // is remembered too, and later calls return 0 without scanning again. The statics need no
    // lock: the calls come before the watcher starts, from the watcher, and after its join.
    if (foundPort != port) {
        foundPort = port;
        status.clear();
        const std::string wanted = "127.0.0.1 " + std::to_string(port);
        WIN32_FIND_DATA found;
        const HANDLE search = FindFirstFile("Z:\\proc\\*", &found);
        if (search == INVALID_HANDLE_VALUE) return 0;
        do {
            // Only the folders named by a number belong to processes.
            if (found.cFileName[0] < '1' || found.cFileName[0] > '9') continue;
            const std::string folder = std::string("Z:\\proc\\") + found.cFileName;
            std::string commandLine = ReadSmallFile(folder + "\\cmdline");
            std::replace(commandLine.begin(), commandLine.end(), '\0', ' ');
            if (commandLine.find("VANTRO32.EXE") != std::string::npos &&
                commandLine.find(wanted) != std::string::npos) {
                status = folder + "\\status";
                break;
            }
        } while (FindNextFile(search, &found));
        FindClose(search);
    }
    if (status.empty()) return 0;
    const std::string text = ReadSmallFile(status);
    const std::size_t at = text.find("VmRSS:");
    // The number follows the six characters of the label and is in kB; strtoull skips the blanks
    // before it. "VmRSS: 20480 kB" gives 20971520 bytes.
    return at == std::string::npos ? 0 : std::strtoull(text.c_str() + at + 6, nullptr, 10) * 1024;
}

std::size_t WorkingSet(HANDLE process, int port) {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    // A working set of 0 is treated like a failed call and leads to the other source.
    if (GetProcessMemoryInfo(process, &counters, sizeof counters) && counters.WorkingSetSize != 0)
        return counters.WorkingSetSize;
    return ResidentSizeUnderWine(port);
}

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Asks the window for attention while the flood runs: a message every 50 ms, the popup of its first
// menu every 500 ms, and one key a quarter of the way in.
void Watch(const FloodHost& host, std::size_t bytes, HWND window, HANDLE process, FloodResult& result) {
    const int port = host.port();
    const HMENU menu = GetSubMenu(GetMenu(window), 0);
    bool typed = false;
    for (int tick = 0; !host.done(); ++tick) {
        DWORD_PTR answer = 0;
        auto start = Clock::now();
        // WM_NULL asks for nothing, so the time is what the window's thread needs to get round to
        // its messages. The time-out bounds a wait at about 10 seconds.
        SendMessageTimeout(window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &answer);
        result.slowestMessageMs = std::max(result.slowestMessageMs, MillisecondsSince(start));
        if (menu && tick % 10 == 0) {
            start = Clock::now();
            // The window prepares its popup as if the user had opened the menu, but no menu is
            // shown. A window without a first popup skips this probe.
            SendMessageTimeout(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0, SMTO_NORMAL,
                               10000, &answer);
            result.slowestMenuMs = std::max(result.slowestMenuMs, MillisecondsSince(start));
        }
        // For the full flood this is after 5242880 bytes. The flag keeps it to one key, and
        // posting avoids a wait that would disturb the timings.
        if (!typed && host.sent() > bytes / 4) {
            PostMessage(window, WM_CHAR, kTypedKey, 1);
            typed = true;
        }
        if (tick % 10 == 0) result.memoryPeak = std::max(result.memoryPeak, WorkingSet(process, port));
        Sleep(50);
    }
}

}  // namespace

std::optional<FloodResult> MeasureBareFlood() {
    FloodText();
    FloodHost host;
    std::optional<double> seconds;
    // The window and its message loop stay on the calling thread, so the host needs one of its
    // own. Closing the connection at the end is what lets RunBareVt return.
    std::thread hostThread([&] {
        if (host.accept(false)) seconds = host.flood();
        host.close();
    });
    RunBareVt(host.port());
    hostThread.join();
    if (!seconds) return std::nullopt;
    return FloodResult{.seconds = *seconds};
}

std::optional<FloodResult> MeasureEmulatorFlood(const char* programPath, bool trueDisplay,
                                                std::size_t bytes) {
    FloodText();
    WriteEmulatorSettings(std::string("[Default]\r\nSession Terminal Type=2\r\nVT Terminal Type=4\r\n") +
                          "VT True Display Mode=" + (trueDisplay ? "On" : "Off") + "\r\n");
    FloodHost host;
    const std::optional<PROCESS_INFORMATION> process = StartEmulator(programPath, host.port());
    if (!process) return std::nullopt;
    std::optional<FloodResult> result;
    if (host.accept(true)) {
        FloodResult measured;
        const HWND window = SessionWindowOf(process->dwProcessId);
        // Taken before the watcher starts, so that the peak begins at the idle value.
        measured.memoryBefore = measured.memoryPeak = WorkingSet(process->hProcess, host.port());
        std::thread watcher;
        // Without a window the flood is still timed, but the message, menu and key figures keep
        // their defaults.
        if (window) watcher = std::thread([&] { Watch(host, bytes, window, process->hProcess, measured); });
        const std::optional<double> seconds = host.flood(bytes);
        // The watcher writes into the same result, so it must have ended before the fields below
        // are read or set.
        if (watcher.joinable()) watcher.join();
        if (seconds) {
            measured.seconds = *seconds;
            measured.memoryAfter = WorkingSet(process->hProcess, host.port());
            measured.memoryPeak = std::max(measured.memoryPeak, measured.memoryAfter);
            measured.keyArrivedDuringFlood = host.keyArrivedDuringFlood();
            result = measured;
        }
    }
    StopEmulator(*process);
    return result;
}

}  // namespace vantro::bench
