/*
 * Plays the terminal's side of the benchmark in one window and one thread. Socket events reach the
 * window procedure, which reads what has come, cuts it into records at IAC EOR and hands on each
 * whole record: a write fills the screen text and is drawn at once, a read is answered with that
 * same text. It all works on one global terminal, whose window, font and socket RunBareWindow sets
 * before the first socket event. The message loop ends with the connection.
 */
#include "bench/bare_terminal.h"

#include <windows.h>
#include <winsock2.h>

#include <string>

#include "shared/bytes.h"
#include "tests/support/test_data.h"

namespace vantro::bench {
namespace {

constexpr Byte kIac = 255, kEor = 239;
constexpr Byte kReadBuffer = 0xF2;
constexpr Byte kEscape = 0x04, kReadScreen = 0x62;
constexpr std::size_t kHeader5250 = 10, kWrite5250 = 4;
constexpr int kRows = 24, kColumns = 80;

struct Terminal : BareWindow {
    Protocol protocol = Protocol::Tn3270;
    Bytes received;
    // 24 * 80 = 1920 cells, row after row. The length must stay fixed: Draw takes 80 characters
    // from row * 80, and Reply sends the whole string.
    std::string screen = std::string(kRows * kColumns, ' ');
};

Terminal terminal;

void Draw() {
    HDC dc = GetDC(terminal.window);
    HGDIOBJ old = SelectObject(dc, terminal.font);
    SetTextColor(dc, RGB(0, 255, 0));
    SetBkColor(dc, RGB(0, 0, 0));
    for (int row = 0; row < kRows; ++row) {
        const RECT line{0, row * 16, kColumns * 8, (row + 1) * 16};
        // ETO_OPAQUE fills the row's rectangle with the black background, so the old text goes
        // without a separate clear.
        ExtTextOut(dc, 0, row * 16, ETO_OPAQUE | ETO_CLIPPED, &line, terminal.screen.data() + row * kColumns,
                   kColumns, nullptr);
    }
    SelectObject(dc, old);
    ReleaseDC(terminal.window, dc);
}

void Reply() {
    Bytes reply = {0x60, 0x40, 0x40};
    if (terminal.protocol == Protocol::Tn5250) {
        reply = {0x00, 0x00, 0x12, 0xA0, 0x00, 0x00, 0x04, 0x00, 0x00, 0x08};
        // Counts the 10 header bytes and the 1920 cells, 1930 or 0x078A, but not the IAC EOR added
        // below. The host takes no shorter 5250 answer.
        StoreWord(reply, 0, static_cast<unsigned>(reply.size() + terminal.screen.size()));
    }
    Append(reply, test::Ebcdic(terminal.screen));
    Append(reply, {kIac, kEor});
    send(terminal.socket, reinterpret_cast<const char*>(reply.data()), static_cast<int>(reply.size()), 0);
}

// Every byte of the update that is not an order lands on the screen, which is all the drawing needs.
void Show(ByteView update) {
    std::size_t cell = 0;
    for (const Byte byte : update) {
        // Orders, 5250 row and column numbers and 5250 attributes lie below 0x40 and are skipped.
        // A 3270 row passes 2 address codes, 4 attribute bytes and 79 letters, 85 in all, so 24
        // rows give 2040 and the modulo carries the last 120 back to the top instead of past the
        // end.
        if (byte >= 0x40)
            terminal.screen[cell++ % terminal.screen.size()] = test::FromEbcdic(ByteView(&byte, 1))[0];
    }
    Draw();
}

void OnRecord(ByteView record) {
    if (terminal.protocol == Protocol::Tn5250) {
        // The update and the read in one record: the header and the write's command first, the read last.
        if (record.size() < kHeader5250 + kWrite5250 + 2) return;
        // The read's two bytes must be cut off, as 0x62 would otherwise pass for a character of
        // the text.
        const bool read = record[record.size() - 2] == kEscape && record.back() == kReadScreen;
        Show(record.subspan(kHeader5250 + kWrite5250,
                            record.size() - kHeader5250 - kWrite5250 - (read ? 2 : 0)));
        if (read) Reply();
        return;
    }
    if (record.empty()) return;
    if (record[0] == kReadBuffer) return Reply();
    if (record.size() > 2) Show(record.subspan(2));
}

// A record may come in pieces, and several may come at once, so received keeps bytes between
// calls. Each call unpacks from the front again, which lets the unfinished local record be
// dropped; only bytes up to the last IAC EOR are erased.
void OnReadable() {
    char buffer[8192];
    const int count = recv(terminal.socket, buffer, sizeof buffer, 0);
    if (count <= 0) return PostQuitMessage(0);
    terminal.received.insert(terminal.received.end(), buffer, buffer + count);
    Bytes record;
    std::size_t consumed = 0;
    for (std::size_t at = 0; at < terminal.received.size(); ++at) {
        const Byte byte = terminal.received[at];
        if (byte != kIac) {
            record.push_back(byte);
            continue;
        }
        // The partner of an IAC at the very end is still to come; both are looked at on the next
        // call.
        if (at + 1 >= terminal.received.size()) break;
        const Byte next = terminal.received[++at];
        if (next == kIac) {
            record.push_back(kIac);
        } else if (next == kEor) {
            OnRecord(record);
            record.clear();
            consumed = at + 1;
        }
    }
    terminal.received.erase(terminal.received.begin(),
                            terminal.received.begin() + static_cast<std::ptrdiff_t>(consumed));
}

LRESULT CALLBACK TerminalWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kBareSocketMessage) {
        if (WSAGETSELECTEVENT(lParam) == FD_CLOSE) {
            PostQuitMessage(0);
        } else {
            OnReadable();
        }
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

void RunBareWindow(const char* className, WNDPROC procedure, int port, BareWindow& bare) {
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandle(nullptr);
    windowClass.lpszClassName = className;
    // On a second run in the same process the class exists already: this call fails and
    // CreateWindow uses the first registration. One class name must therefore always go with one
    // procedure.
    RegisterClass(&windowClass);
    bare.window =
        CreateWindow(className, className, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, kColumns * 8 + 16,
                     kRows * 16 + 40, nullptr, nullptr, windowClass.hInstance, nullptr);
    bare.font = static_cast<HFONT>(GetStockObject(ANSI_FIXED_FONT));
    bare.socket = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<u_short>(port))};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(bare.socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        // Comes after connect, which may block, because this call makes the socket non-blocking.
        // It also needs the finished window to post to.
        WSAAsyncSelect(bare.socket, bare.window, kBareSocketMessage, FD_READ | FD_CLOSE);
        MSG message;
        while (GetMessage(&message, nullptr, 0, 0) > 0) DispatchMessage(&message);
    }
    closesocket(bare.socket);
    DestroyWindow(bare.window);
}

void RunBareTerminal(int port, Protocol protocol) {
    terminal.protocol = protocol;
    // Half a record left from an earlier run would be read as the start of this one's first
    // record.
    terminal.received.clear();
    RunBareWindow("BareTerminal", TerminalWindowProc, port, terminal);
}

}  // namespace vantro::bench
