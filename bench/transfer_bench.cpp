/*
 * Times one DFT file receive over loopback and reports the seconds, or nothing when a step fails
 * or the other side falls silent. Both measurements open a listener on a free port and let Serve
 * play the host, which holds the clock. The bare one runs the receiving loop on a second thread
 * and then compares the bytes. The emulator one starts the program with the port on its command
 * line, sends the telnet requests, and works the menu and dialog through window messages before it
 * calls Serve. The listener has to exist before the other side starts, because the port number
 * comes from it.
 */
#include "bench/transfer_bench.h"

#include <winsock2.h>
// After the line above.
#include <windows.h>

#include <chrono>
#include <thread>

#include "shared/bytes.h"
#include "tests/support/practice_transfer.h"
#include "tests/support/test_data.h"

namespace vantro::bench {
namespace {

constexpr char kHostFile[] = "BENCH FILE A";
constexpr char kPcFile[] = "C:\\BENCH.DAT";
constexpr long kLimitSeconds = 60;
constexpr Byte kIac = 255, kDo = 253, kWill = 251, kSb = 250, kSe = 240;
constexpr Byte kBinary = 0, kTerminalType = 24, kEndOfRecord = 25, kSend = 1;
// The controls of the Receive File dialog that the emulator's dialog adds to the system's.
constexpr int kHostFileControl = 262, kAsciiControl = 250, kCrlfControl = 251;
// The name field is looked up under two ids: StartReceive tries the combo box first and falls back
// on the edit field.
constexpr int kFileNameEdit = 1152, kFileNameCombo = 1148;
constexpr WPARAM kReceiveFileCommand = 4042;

// The contents follow from the offset alone, so the served file and the one compared at the end
// are built separately and still agree. The product alone would repeat every 256 bytes; the added
// at / 256 shifts each block by one, so offset 0 holds 0 and offset 256 holds 1. A lost or doubled
// block of 256 therefore shows in the comparison.
Bytes FileContents() {
    Bytes bytes(kTransferBytes);
    for (std::size_t at = 0; at < bytes.size(); ++at) bytes[at] = static_cast<Byte>(at * 7 + at / 256);
    return bytes;
}

// The port stays 0 in the address, which makes the system choose a free one; getsockname then
// reads it back into the same structure. The number is converted from network order before the
// caller gets it.
SOCKET Listen(int& port) {
    SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{.sin_family = AF_INET};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof address;
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener, 1);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return listener;
}

// A waiting connection makes a listener readable, so the same check serves before accept and
// before recv. A close by the peer also counts as readable; recv then reports it with 0. A
// time-out gives 0 from select and an error a negative value, and both come back as false.
bool Readable(SOCKET socket, long seconds) {
    fd_set ready;
    FD_ZERO(&ready);
    FD_SET(socket, &ready);
    timeval limit{seconds, 0};
    return select(0, &ready, nullptr, nullptr, &limit) == 1;
}

// One send may take only part of the bytes, so the view is cut by what went out until nothing is
// left. An empty view succeeds at once.
bool SendAll(SOCKET socket, ByteView bytes) {
    while (!bytes.empty()) {
        const int sent =
            ::send(socket, reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()), 0);
        if (sent <= 0) return false;
        bytes = bytes.subspan(static_cast<std::size_t>(sent));
    }
    return true;
}

// Reads what has come and hands over the whole records; false on a close, an error or a time-out.
bool ReceiveRecords(SOCKET socket, Bytes& stream, std::vector<Bytes>& records) {
    // The limit holds for each wait, not for the whole transfer: a slow transfer goes on as long
    // as something arrives within 60 seconds.
    if (!Readable(socket, kLimitSeconds)) return false;
    char buffer[65536];
    const int received = recv(socket, buffer, sizeof buffer, 0);
    if (received <= 0) return false;
    stream.insert(stream.end(), buffer, buffer + received);
    // The caller keeps the stream from one call to the next, because a read can end in the middle
    // of a record. True with no records is therefore an ordinary result.
    records = test::TakeTelnetRecords(stream);
    return true;
}

// The host's side: from the terminal's command to the end of the transfer, the time it took.
std::optional<double> Serve(SOCKET connection) {
    test::HostTransfer host(test::HostTransfer::Mode::Dft);
    host.files[kHostFile] = FileContents();
    Bytes stream;
    std::optional<std::chrono::steady_clock::time_point> start;
    for (;;) {
        std::vector<Bytes> records;
        if (!ReceiveRecords(connection, stream, records)) return std::nullopt;
        for (const Bytes& record : records) {
            const std::optional<std::vector<Bytes>> answers = host.receive(record);
            // A record that gets no answers from the host is passed over and does not start the
            // clock.
            if (!answers) continue;
            // The clock starts at the first record that the host answers, after the answer is
            // prepared and before it is sent. The time spent opening and filling the dialog stays
            // out of the result.
            if (!start) start = std::chrono::steady_clock::now();
            for (const Bytes& answer : *answers) {
                if (!SendAll(connection, test::TelnetRecord(answer))) return std::nullopt;
            }
            // Checked only after the answers are sent, so the last ones still reach the terminal
            // and count in the time.
            if (!host.running()) {
                if (host.outcome() != "TRANS03 File transfer complete") return std::nullopt;
                return std::chrono::duration<double>(std::chrono::steady_clock::now() - *start).count();
            }
        }
    }
}

Bytes Framed(std::initializer_list<Byte> bytes) {
    return test::TelnetRecord(Bytes(bytes));
}

// The least that a terminal does for a DFT receive: it types the command, acknowledges each request and
// keeps the data in memory.
void RunBareReceiver(int port, Bytes& file) {
    SOCKET socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<u_short>(port))};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return;
    Bytes command = {0x7D, 0x40, 0x40};
    Append(command, test::Ebcdic(std::string("IND$FILE GET ") + kHostFile));
    SendAll(socket, test::TelnetRecord(command));
    Bytes stream;
    bool messageMode = false;
    unsigned block = 0;
    for (;;) {
        std::vector<Bytes> records;
        if (!ReceiveRecords(socket, stream, records)) break;
        for (const Bytes& record : records) {
            // Structured fields one after another; a screen ends the transfer.
            if (record.empty() || record[0] != 0xF3) {
                closesocket(socket);
                return;
            }
            // The walk starts behind the command byte and needs four bytes to be left, since the
            // type is read from the field's fourth byte.
            for (std::size_t at = 1; at + 4 <= record.size();) {
                // The length is big-endian and counts its own two bytes: 00 05 means that the next
                // field starts five bytes further on.
                const std::size_t length = static_cast<std::size_t>(record[at] << 8 | record[at + 1]);
                // A length of 0 would keep the loop on the same field for good, and one past the
                // end would read outside the record.
                if (length < 4 || at + length > record.size()) break;
                const ByteView field = ByteView(record).subspan(at, length);
                at += length;
                switch (field[3]) {
                    case 0x00:
                        // An opening field that ends in FT:DATA announces file data. After any
                        // other ending, the 0x47 fields are messages, which are acknowledged but
                        // kept out of the file.
                        messageMode = !AsText(field).ends_with("FT:DATA");
                        SendAll(socket, Framed({0x88, 0x00, 0x05, 0xD0, 0x00, 0x09}));
                        break;
                    case 0x41: SendAll(socket, Framed({0x88, 0x00, 0x05, 0xD0, 0x41, 0x09})); break;
                    case 0x47: {
                        if (!messageMode) {
                            // The data begins at the field's eleventh byte; the ten before it are
                            // its header.
                            file.insert(file.end(), field.begin() + 10, field.end());
                            ++block;
                        }
                        // Data blocks count from 1, because the counter goes up before the
                        // acknowledgement is built. Messages are acknowledged with 0.
                        const unsigned number = messageMode ? 0 : block;
                        // The length 0x000B covers the eleven bytes behind 0x88. The block number
                        // fills the last two, high byte first: block 300 goes out as 01 2C.
                        SendAll(socket, Framed({0x88, 0x00, 0x0B, 0xD0, 0x47, 0x05, 0x63, 0x06, 0x00, 0x00,
                                                static_cast<Byte>(number >> 8), static_cast<Byte>(number)}));
                        break;
                    }
                    default: break;
                }
            }
        }
    }
    closesocket(socket);
}

// Carries the conditions into the enumeration callback and the result out of it. A null title
// accepts every title.
struct WindowSearch {
    DWORD processId;
    const char* className;
    const char* title;
    HWND found = nullptr;
};

// TRUE lets the enumeration go on and FALSE ends it, so the first window that meets all the
// conditions is the one kept. Hidden windows do not count.
BOOL CALLBACK MatchWindow(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<WindowSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char name[256] = {}, text[256] = {};
    GetClassName(window, name, sizeof name);
    GetWindowText(window, text, sizeof text);
    if (owner != search.processId || !IsWindowVisible(window) || lstrcmp(name, search.className) != 0 ||
        (search.title && lstrcmp(text, search.title) != 0))
        return TRUE;
    search.found = window;
    return FALSE;
}

HWND FindProcessWindow(DWORD processId, const char* className, const char* title) {
    WindowSearch search{processId, className, title};
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Looks up to 600 times with 50 ms between, so it gives up after about 30 seconds and returns
// null.
HWND WaitForWindow(DWORD processId, const char* className, const char* title = nullptr) {
    for (int tries = 0; tries < 600; ++tries) {
        if (HWND window = FindProcessWindow(processId, className, title)) return window;
        Sleep(50);
    }
    return nullptr;
}

struct ChildSearch {
    int id;
    HWND found = nullptr;
};

BOOL CALLBACK MatchChild(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<ChildSearch*>(parameter);
    if (GetDlgCtrlID(window) != search.id) return TRUE;
    search.found = window;
    return FALSE;
}

// EnumChildWindows also visits the children of children, so a control inside a nested dialog is
// found, which GetDlgItem on the outer window would miss.
HWND FindChild(HWND parent, int id) {
    ChildSearch search{id};
    EnumChildWindows(parent, MatchChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void Uncheck(HWND dialog, int id) {
    if (HWND box = FindChild(dialog, id)) SendMessage(box, BM_SETCHECK, BST_UNCHECKED, 0);
}

// Fills the Receive File dialog for a binary receive and presses its OK.
bool StartReceive(DWORD processId, HWND session) {
    // Posted, not sent: a sent message would hold this thread until the command's handler
    // returned, and this thread still has to fill the dialog.
    PostMessage(session, WM_COMMAND, kReceiveFileCommand, 0);
    const HWND dialog = WaitForWindow(processId, "#32770", "Receive File from Host");
    if (!dialog) return false;
    Sleep(500);
    HWND name = FindChild(dialog, kFileNameCombo);
    if (!name) name = FindChild(dialog, kFileNameEdit);
    HWND hostFile = FindChild(dialog, kHostFileControl);
    if (!name || !hostFile) return false;
    Uncheck(dialog, kAsciiControl);
    Uncheck(dialog, kCrlfControl);
    SetWindowText(name, kPcFile);
    Sleep(200);
    SetWindowText(hostFile, kHostFile);
    // Posted for the same reason. True means only that OK was asked for; whether the transfer runs
    // is seen in Serve.
    PostMessage(dialog, WM_COMMAND, IDOK, 0);
    return true;
}

}  // namespace

std::optional<double> MeasureBareTransfer() {
    int port = 0;
    const SOCKET listener = Listen(port);
    Bytes file;
    // Reserving the full size keeps the vector from growing, and copying itself, while the clock
    // runs.
    file.reserve(kTransferBytes);
    // The listener already queues connections, so the receiver may connect before accept is
    // called. The port is set before the thread starts and is not changed afterwards.
    std::thread receiver([&] { RunBareReceiver(port, file); });
    std::optional<double> result;
    if (Readable(listener, kLimitSeconds)) {
        const SOCKET connection = accept(listener, nullptr, nullptr);
        result = Serve(connection);
        // Closing before the join matters: a receiver that still waits for records sees the close
        // and leaves its loop.
        closesocket(connection);
    }
    // The receiver's thread owns the file until the join; only then may it be compared.
    receiver.join();
    closesocket(listener);
    if (file != FileContents()) return std::nullopt;
    return result;
}

std::optional<double> MeasureEmulatorTransfer(const std::string& program) {
    char windows[MAX_PATH] = {};
    GetWindowsDirectory(windows, MAX_PATH);
    const std::string settings = std::string(windows) + "\\VANTRO.INI";
    // The settings are written before the process is created, so that they are in place when the
    // program starts.
    WritePrivateProfileString("System.Settings", "Skip Intro Dialog", "On", settings.c_str());
    // The benches before this one may have left another session type in the same settings file.
    WritePrivateProfileString("Default", "Session Terminal Type", "1", settings.c_str());
    int port = 0;
    const SOCKET listener = Listen(port);
    // The quotes keep a program path with spaces in one piece. CreateProcess takes a writable
    // buffer, which is why the string is not const.
    std::string commandLine = "\"" + program + "\" 127.0.0.1 " + std::to_string(port);
    STARTUPINFO startup{.cb = sizeof(STARTUPINFO)};
    PROCESS_INFORMATION process{};
    if (!CreateProcess(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &process)) {
        closesocket(listener);
        return std::nullopt;
    }
    std::optional<double> result;
    SOCKET connection = INVALID_SOCKET;
    if (Readable(listener, kLimitSeconds)) connection = accept(listener, nullptr, nullptr);
    if (connection != INVALID_SOCKET) {
        // Turns off the gathering of small segments, so that short answers leave at once and do
        // not wait for an acknowledgement.
        const int noDelay = 1;
        setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay),
                   sizeof noDelay);
        // All the telnet requests go out in one piece, without waiting for a reply between them:
        // terminal type, then end of record and binary in both directions.
        const Byte requests[] = {kIac, kDo,   kTerminalType, kIac, kSb,   kTerminalType, kSend, kIac, kSe,
                                 kIac, kDo,   kEndOfRecord,  kIac, kWill, kEndOfRecord,  kIac,  kDo,  kBinary,
                                 kIac, kWill, kBinary};
        SendAll(connection, requests);
        Sleep(1000);
        u_long waiting = 0;
        // The replies are read and dropped, so that they do not end up in the stream that Serve
        // cuts into records. FIONREAD tells whether bytes are waiting, which keeps recv from
        // blocking.
        while (ioctlsocket(connection, FIONREAD, &waiting) == 0 && waiting > 0) {
            char buffer[4096];
            recv(connection, buffer, sizeof buffer, 0);
        }
        SendAll(connection, test::TelnetRecord(test::Wire("F5 C3 11 40 40 'READY'")));
        const HWND session = WaitForWindow(process.dwProcessId, "TN3270 and TN5250 Application");
        if (session && StartReceive(process.dwProcessId, session)) result = Serve(connection);
        closesocket(connection);
    }
    // The emulator is ended whatever the result. TerminateProcess may return before the process is
    // gone, hence the wait before the handles are closed.
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    closesocket(listener);
    return result;
}

}  // namespace vantro::bench
