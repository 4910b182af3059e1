/*
 * Plays the host: it listens on loopback, takes one terminal, and times rounds of sending a full
 * screen and waiting for the answer. accept must succeed before run; run builds each update, sends
 * it, collects bytes until a whole record has come and checks that it looks like a screen. Bytes
 * behind that record stay in pending_ for the next round. The free functions at the end write the
 * emulator's settings and start and stop its process. Winsock must be started before any of the
 * sockets are made.
 */
#include "bench/bench_host.h"

#include <ws2tcpip.h>

#include <algorithm>
#include <string>

#include "tests/support/test_data.h"

namespace vantro::bench {
namespace {

constexpr Byte kIac = 255, kDo = 253, kWill = 251, kSb = 250, kSe = 240, kEor = 239;
constexpr Byte kBinary = 0, kTerminalType = 24, kEndOfRecord = 25, kSend = 1;
constexpr Byte kEraseWrite = 0xF5, kReadBuffer = 0xF2, kWcc = 0xC3;
constexpr Byte kSetBufferAddress = 0x11, kStartFieldExtended = 0x29;
constexpr Byte kNoAid = 0x60, kReadScreenOpcode = 0x08;
constexpr std::size_t k5250Header = 10;
constexpr Byte kEscape = 0x04, kWriteToDisplay = 0x11, kReadScreen = 0x62, kPutGet = 0x03;
// Green, white, red, turquoise, yellow, pink and blue, the last two underlined.
constexpr Byte kAttributes5250[] = {0x20, 0x22, 0x28, 0x30, 0x32, 0x38, 0x3A};
constexpr int kRows = 24, kColumns = 80;
constexpr Byte kColors[] = {0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7};
constexpr long kReplyLimitSeconds = 10;
constexpr long kConnectLimitSeconds = 30;

constexpr Byte kAddressCodes[64] = {
    0x40, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F,
    0x50, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F,
    0x60, 0x61, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F,
    0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E, 0x7F};

// A 0xFF in the data is sent twice, so that a single one can only begin a command such as the
// closing IAC EOR.
Bytes Framed(ByteView record) {
    Bytes out;
    for (const Byte byte : record) {
        out.push_back(byte);
        if (byte == kIac) out.push_back(kIac);
    }
    Append(out, {kIac, kEor});
    return out;
}

// Gives 79 letters for columns 1 to 79, since the attribute takes column 0. Each round moves every
// letter on by one, so no cell stays the same: row 0, column 1 is B in round 0 and C in round 1.
std::string RowText(int row, int round) {
    std::string text;
    for (int column = 1; column < kColumns; ++column)
        text += static_cast<char>('A' + (row + column + round) % 26);
    return text;
}

Bytes FullScreenUpdate5250(int round) {
    Bytes record = {0x00, 0x00, 0x12, 0xA0, 0x00, 0x00, 0x04, 0x00, 0x00, kPutGet, kEscape, kWriteToDisplay,
                    0x00, 0x00};
    for (int row = 0; row < kRows; ++row) {
        // Rows and columns count from 1 here. The attribute takes the first column and the text
        // the other 79.
        Append(record, {kSetBufferAddress, static_cast<Byte>(row + 1), 1,
                        kAttributes5250[(row + round) % std::size(kAttributes5250)]});
        Append(record, test::Ebcdic(RowText(row, round)));
    }
    Append(record, {kEscape, kReadScreen});
    // The length goes in before framing and so leaves out doubled bytes and IAC EOR: 14 + 24 * (4
    // + 79) + 2 = 2008, or 0x07D8.
    StoreWord(record, 0, static_cast<unsigned>(record.size()));
    return Framed(record);
}

Bytes FullScreenUpdate3270(int round) {
    Bytes record = {kEraseWrite, kWcc};
    for (int row = 0; row < kRows; ++row) {
        const int position = row * kColumns;
        // The address is sent as two six-bit halves, each through the code table. Row 1 starts at
        // 80: 80 >> 6 is 1, code 0xC1, and 80 & 0x3F is 16, code 0x50.
        Append(record,
               {kSetBufferAddress, kAddressCodes[(position >> 6) & 0x3F], kAddressCodes[position & 0x3F]});
        // The 2 counts the pairs that follow: 0xC0 with the field attribute 0x60, and 0x42 with
        // the colour.
        Append(record,
               {kStartFieldExtended, 2, 0xC0, 0x60, 0x42, kColors[(row + round) % std::size(kColors)]});
        Append(record, test::Ebcdic(RowText(row, round)));
    }
    Bytes bytes = Framed(record);
    // For 3270 the read is a record of its own, unlike 5250, where it ends the write's record.
    // Both still leave in one buffer.
    const Byte read[] = {kReadBuffer};
    Append(bytes, Framed(read));
    return bytes;
}

}  // namespace

Bytes FullScreenUpdate(Protocol protocol, int round) {
    return protocol == Protocol::Tn5250 ? FullScreenUpdate5250(round) : FullScreenUpdate3270(round);
}

SOCKET ListenOnLoopback(int& port) {
    const SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    // The port stays 0, which lets the system choose one; getsockname then tells which. port is
    // written only when all three calls succeed.
    sockaddr_in address{.sin_family = AF_INET};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof address;
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        listen(listener, 1) == 0 &&
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    return listener;
}

BenchHost::BenchHost(Protocol protocol) : protocol_(protocol), listener_(ListenOnLoopback(port_)) {}

BenchHost::~BenchHost() {
    close();
    if (listener_ != INVALID_SOCKET) closesocket(listener_);
}

// May be called twice, as when the destructor follows an explicit close: the reset to
// INVALID_SOCKET makes the second call do nothing.
void BenchHost::close() {
    if (connection_ == INVALID_SOCKET) return;
    shutdown(connection_, SD_BOTH);
    closesocket(connection_);
    connection_ = INVALID_SOCKET;
}

// One call of the socket's send may take only part of the bytes, so the rest is offered again
// until nothing is left.
bool BenchHost::send(ByteView bytes) {
    while (!bytes.empty()) {
        const int sent = ::send(connection_, reinterpret_cast<const char*>(bytes.data()),
                                static_cast<int>(bytes.size()), 0);
        if (sent <= 0) return false;
        bytes = bytes.subspan(static_cast<std::size_t>(sent));
    }
    return true;
}

namespace {

// A record as the host reads it: the terminal's answers to the negotiation, which may come in front of
// the first record when the host did not wait for them, are not part of it.
Bytes WithoutNegotiation(ByteView bytes) {
    Bytes record;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        if (bytes[at] != kIac || at + 1 >= bytes.size()) {
            record.push_back(bytes[at]);
        } else if (bytes[at + 1] == kIac) {
            // The pair stays doubled. That can only lengthen the record, so the least length that
            // isScreenReply asks for still holds.
            record.insert(record.end(), {kIac, kIac});
            ++at;
        } else if (bytes[at + 1] == kSb) {
            while (at + 1 < bytes.size() && !(bytes[at] == kIac && bytes[at + 1] == kSe)) ++at;
            // The search stopped on the IAC of IAC SE; this steps to SE and the outer loop's
            // increment steps past it.
            ++at;
        } else {
            at += 2;  // IAC, the verb and its option
        }
    }
    return record;
}

}  // namespace

// Looks through pending_ before it waits, since the last read may have brought this record too. An
// IAC at the end waits for its partner. The ten seconds apply to each wait for bytes, not to the
// whole record.
bool BenchHost::receiveRecord() {
    for (;;) {
        for (std::size_t at = 0; at + 1 < pending_.size(); ++at) {
            if (pending_[at] != kIac) continue;
            if (pending_[at + 1] == kEor) {
                // Must copy before the erase below, because the view points into pending_.
                lastRecord_ = WithoutNegotiation(ByteView(pending_).first(at));
                pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(at) + 2);
                return true;
            }
            // Without this step the data bytes FF FF EF would look like an IAC EOR from the second
            // byte on.
            ++at;  // a doubled IAC, or a command
        }
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(connection_, &readable);
        timeval limit{kReplyLimitSeconds, 0};
        if (select(0, &readable, nullptr, nullptr, &limit) != 1) return false;
        char buffer[8192];
        const int received = recv(connection_, buffer, sizeof buffer, 0);
        if (received <= 0) return false;
        pending_.insert(pending_.end(), buffer, buffer + received);
    }
}

// The least 5250 length is 10 + 1920 = 1930, just what the bare terminal sends. For 3270 only the
// first byte is tested, not the length.
bool BenchHost::isScreenReply() const {
    // A 5250 Read Screen answer carries opcode 8 and every position; a 3270 Read Buffer starts with the
    // AID of no key. The doubled IACs that the records may hold do not matter for this.
    if (protocol_ == Protocol::Tn5250)
        return lastRecord_.size() >= k5250Header + kRows * kColumns && lastRecord_[9] == kReadScreenOpcode;
    return !lastRecord_.empty() && lastRecord_[0] == kNoAid;
}

// Waits with select first, because accept alone would block for good if the terminal never
// connected.
SOCKET AcceptWithinLimit(SOCKET listener) {
    fd_set ready;
    FD_ZERO(&ready);
    FD_SET(listener, &ready);
    timeval limit{kConnectLimitSeconds, 0};
    if (select(0, &ready, nullptr, nullptr, &limit) != 1) return INVALID_SOCKET;
    return ::accept(listener, nullptr, nullptr);
}

bool BenchHost::accept(bool negotiate, bool settle) {
    connection_ = AcceptWithinLimit(listener_);
    if (connection_ == INVALID_SOCKET) return false;
    const int noDelay = 1;
    // Without this, a small send could be held back until earlier data is acknowledged, and that
    // wait would count as the terminal's time.
    setsockopt(connection_, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay),
               sizeof noDelay);
    if (!negotiate) return true;
    // The terminal's answers are not read one by one: only the first record matters, and the terminal
    // answers every request before it can take one.
    const Byte requests[] = {kIac, kDo,   kTerminalType, kIac, kSb,   kTerminalType, kSend, kIac, kSe,
                             kIac, kDo,   kEndOfRecord,  kIac, kWill, kEndOfRecord,  kIac,  kDo,  kBinary,
                             kIac, kWill, kBinary};
    if (!send(requests)) return false;
    // Unsettled, the answers stay unread and arrive in front of the first record, where
    // WithoutNegotiation takes them out.
    if (!settle) return true;
    // Enough time for every answer; what was read meanwhile is negotiation and not a record.
    Sleep(1000);
    u_long waiting = 0;
    // FIONREAD shows whether bytes are waiting, so recv is called only when it will not block.
    while (ioctlsocket(connection_, FIONREAD, &waiting) == 0 && waiting > 0) {
        char buffer[4096];
        if (recv(connection_, buffer, sizeof buffer, 0) <= 0) return false;
    }
    return true;
}

// Only one update is under way at a time, so the result is a sum of round trips, with the building
// of each update included. One failed round discards the whole time.
std::optional<std::chrono::duration<double>> BenchHost::run(int rounds) {
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < rounds; ++round) {
        if (!send(FullScreenUpdate(protocol_, round)) || !receiveRecord() || !isScreenReply())
            return std::nullopt;
    }
    return std::chrono::steady_clock::now() - start;
}

// CREATE_ALWAYS replaces the whole file, so earlier settings do not survive. When the file cannot
// be opened nothing is written and the caller is not told.
void WriteEmulatorSettings(const std::string& contents) {
    char folder[MAX_PATH] = {};
    GetWindowsDirectory(folder, MAX_PATH);
    const HANDLE file = CreateFile((std::string(folder) + "\\VANTRO.INI").c_str(), GENERIC_WRITE, 0, nullptr,
                                   CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr);
    CloseHandle(file);
}

// The quotes keep a path with spaces in one piece. The caller owns both handles in the result and
// gives them back through StopEmulator.
std::optional<PROCESS_INFORMATION> StartEmulator(const std::string& programPath, int port) {
    std::string commandLine = "\"" + programPath + "\" 127.0.0.1 " + std::to_string(port);
    STARTUPINFO startup{.cb = sizeof(STARTUPINFO)};
    PROCESS_INFORMATION process{};
    if (!CreateProcess(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &process))
        return std::nullopt;
    return process;
}

void StopEmulator(const PROCESS_INFORMATION& process) {
    TerminateProcess(process.hProcess, 0);
    // TerminateProcess only asks for the end; the wait makes sure that the process is gone before
    // the caller goes on to start another.
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

}  // namespace vantro::bench
