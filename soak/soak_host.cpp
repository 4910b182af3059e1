#include "soak/soak_host.h"

#include <ws2tcpip.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string_view>
#include <utility>

#include "shared/bytes.h"
#include "tests/support/practice_transfer.h"
#include "tests/support/test_data.h"

namespace vantro::soak {
namespace {

constexpr Byte kIac = 255, kDont = 254, kDo = 253, kWont = 252, kWill = 251, kSb = 250, kSe = 240, kEor = 239;
constexpr Byte kBinary = 0, kTerminalType = 24, kEndOfRecord = 25, kSend = 1, kIs = 0;
constexpr Byte kEraseWrite = 0xF5, kReadBuffer = 0xF2, kWccRestore = 0xC3, kSetBufferAddress = 0x11;
constexpr Byte kEscape5250 = 0x04, kClearUnit = 0x40, kWriteToDisplay = 0x11, kReadScreen5250 = 0x62;
constexpr Byte kOutputOnly = 2, kReadScreenOperation = 8, kSetBufferAddress5250 = 0x11;
constexpr int kRows = 24, kColumns = 80;
constexpr long kAnswerLimitSeconds = 30;
// A transfer waits its turn behind the others, since the emulator moves one file at a time.
constexpr long kTransferStartLimitSeconds = 600;
constexpr long kHoldLimitSeconds = 300;
constexpr long kAllDaySeconds = 7 * 24 * 3600;
constexpr std::string_view kTransferComplete = "TRANS03 File transfer complete";
// A terminal may send a few records of its own (an answer to a query, an error report) between ours.
constexpr int kOtherRecordsAllowed = 8;
constexpr std::string_view kRecordMark = "RECORD ";

constexpr Byte kAddressCodes[64] = {
    0x40, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F,
    0x50, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F,
    0x60, 0x61, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F,
    0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E, 0x7F};

bool Is5250Type(std::string_view name) {
    for (const std::string_view prefix : {"IBM-3179", "IBM-3477", "IBM-5292", "IBM-5251"})
        if (name.starts_with(prefix)) return true;
    return false;
}

// One telnet connection from the host's end: data and records with the telnet commands taken out.
class Link {
public:
    explicit Link(SOCKET socket) : socket_(socket) {}

    bool send(ByteView bytes) {
        while (!bytes.empty()) {
            const int sent = ::send(socket_, reinterpret_cast<const char*>(bytes.data()),
                                    static_cast<int>(bytes.size()), 0);
            // A terminal that closes while the host writes resets the connection.
            if (sent <= 0) {
                closed_ = true;
                return false;
            }
            bytes = bytes.subspan(static_cast<std::size_t>(sent));
        }
        return true;
    }
    bool sendRecord(ByteView record) {
        Bytes framed;
        for (const Byte byte : record) {
            framed.push_back(byte);
            if (byte == kIac) framed.push_back(kIac);
        }
        Append(framed, {kIac, kEor});
        return send(framed);
    }

    // The terminal type that the terminal names, or nothing when it will not name one.
    std::optional<std::string> terminalType() {
        const Byte ask[] = {kIac, kDo, kTerminalType, kIac, kSb, kTerminalType, kSend, kIac, kSe};
        if (!send(ask)) return std::nullopt;
        while (!typeAnswered_) {
            if (!readMore(kAnswerLimitSeconds)) return std::nullopt;
        }
        return terminalType_;
    }
    // The next whole record, after waiting for it.
    std::optional<Bytes> record(long seconds = kAnswerLimitSeconds) {
        while (records_.empty()) {
            if (!readMore(seconds)) return std::nullopt;
        }
        Bytes record = std::move(records_.front());
        records_.erase(records_.begin());
        return record;
    }
    // Data up to and including the byte, outside records (VT).
    std::optional<std::string> dataThrough(char last) {
        for (;;) {
            const std::size_t at = data_.find(last);
            if (at != std::string::npos) {
                std::string text = data_.substr(0, at + 1);
                data_.erase(0, at + 1);
                return text;
            }
            if (!readMore(kAnswerLimitSeconds)) return std::nullopt;
        }
    }
    bool closed() const { return closed_; }
    bool hasRecord() const { return !records_.empty(); }
    void dropRecords() { records_.clear(); }
    // Takes what the terminal sends until it closes, the condition holds or the time has passed; gives
    // whether the condition held.
    bool takeUntil(const auto& done, long seconds) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done()) {
            if (closed_ || std::chrono::steady_clock::now() > limit) return false;
            readMore(1);
        }
        return true;
    }

private:
    bool readMore(long seconds) {
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(socket_, &readable);
        timeval limit{seconds, 0};
        const int ready = select(0, &readable, nullptr, nullptr, &limit);
        if (ready == SOCKET_ERROR) closed_ = true;
        if (ready != 1) return false;
        char buffer[8192];
        const int received = recv(socket_, buffer, sizeof buffer, 0);
        if (received <= 0) {
            closed_ = true;
            return false;
        }
        for (int index = 0; index < received; ++index) take(static_cast<Byte>(buffer[index]));
        return true;
    }

    void take(Byte byte) {
        switch (state_) {
            case State::Data:
                if (byte == kIac) {
                    state_ = State::Iac;
                } else {
                    record_.push_back(byte);
                    data_.push_back(static_cast<char>(byte));
                }
                return;
            case State::Iac:
                if (byte == kIac) {
                    record_.push_back(byte);
                    data_.push_back(static_cast<char>(byte));
                    state_ = State::Data;
                } else if (byte == kEor) {
                    records_.push_back(std::move(record_));
                    record_.clear();
                    state_ = State::Data;
                } else if (byte == kSb) {
                    subnegotiation_.clear();
                    state_ = State::Subnegotiation;
                } else if (byte == kWill || byte == kWont || byte == kDo || byte == kDont) {
                    state_ = State::Option;
                } else {
                    state_ = State::Data;
                }
                return;
            case State::Option: state_ = State::Data; return;
            case State::Subnegotiation:
                if (byte == kIac) {
                    state_ = State::SubnegotiationIac;
                } else {
                    subnegotiation_.push_back(byte);
                }
                return;
            case State::SubnegotiationIac:
                if (byte == kSe) {
                    if (subnegotiation_.size() >= 2 && subnegotiation_[0] == kTerminalType &&
                        subnegotiation_[1] == kIs) {
                        terminalType_.assign(subnegotiation_.begin() + 2, subnegotiation_.end());
                        typeAnswered_ = true;
                    }
                    state_ = State::Data;
                } else {
                    subnegotiation_.push_back(byte);
                    state_ = State::Subnegotiation;
                }
                return;
        }
    }

    enum class State { Data, Iac, Option, Subnegotiation, SubnegotiationIac };
    SOCKET socket_;
    State state_ = State::Data;
    Bytes record_;
    std::vector<Bytes> records_;
    std::string data_;
    Bytes subnegotiation_;
    std::string terminalType_;
    bool typeAnswered_ = false;
    bool closed_ = false;
};

std::string RecordText(long long number) {
    return std::string(kRecordMark) + std::to_string(number);
}

// The number that a screen holds after the mark, or nothing when it holds none.
std::optional<long long> NumberOnScreen(ByteView screen) {
    const std::string text = test::FromEbcdic(screen);
    const std::size_t at = text.find(kRecordMark);
    if (at == std::string::npos) return std::nullopt;
    long long number = 0;
    std::size_t digit = at + kRecordMark.size();
    if (digit >= text.size() || text[digit] < '0' || text[digit] > '9') return std::nullopt;
    for (; digit < text.size() && text[digit] >= '0' && text[digit] <= '9'; ++digit)
        number = number * 10 + (text[digit] - '0');
    return number;
}

Bytes Write3270(long long number) {
    const int position = static_cast<int>((number * 37) % (kRows * kColumns - 100));
    Bytes record = {kEraseWrite, kWccRestore, kSetBufferAddress, kAddressCodes[(position >> 6) & 0x3F],
                    kAddressCodes[position & 0x3F]};
    Append(record, test::Ebcdic(RecordText(number)));
    return record;
}

Bytes Record5250(Byte operation, ByteView commands) {
    Bytes record = {0, 0, 0x12, 0xA0, 0x00, 0x00, 0x04, 0x00, 0x00, operation};
    Append(record, commands);
    record[0] = static_cast<Byte>(record.size() >> 8);
    record[1] = static_cast<Byte>(record.size() & 0xFF);
    return record;
}

Bytes Write5250(long long number) {
    const auto row = static_cast<Byte>(1 + number % kRows);
    const auto column = static_cast<Byte>(2 + (number * 7) % 60);
    Bytes commands = {kEscape5250,           kClearUnit, kEscape5250, kWriteToDisplay, 0x00, 0x00,
                      kSetBufferAddress5250, row,        column};
    Append(commands, test::Ebcdic(RecordText(number)));
    return Record5250(kOutputOnly, commands);
}

// Where the VT cursor stands after the record: a place that the records before and after do not give.
std::pair<int, int> VtPlace(long long number) {
    return {static_cast<int>(1 + number % kRows), static_cast<int>(1 + (number * 7) % 60)};
}

Bytes ReadyScreen() {
    Bytes record = {kEraseWrite, kWccRestore, kSetBufferAddress, kAddressCodes[0], kAddressCodes[0]};
    Append(record, test::Ebcdic("READY"));
    return record;
}

// Passes the terminal's records to the host's side of IND$FILE until it has finished one transfer.
bool ServeTransfer(Link& link, test::HostTransfer& transfer, std::string& fault) {
    bool begun = false;
    for (;;) {
        const std::optional<Bytes> record =
            link.record(begun ? kAnswerLimitSeconds : kTransferStartLimitSeconds);
        if (!record) {
            fault = begun ? "the terminal stopped answering in a transfer" : "no transfer began";
            return false;
        }
        const std::optional<std::vector<Bytes>> answers = transfer.receive(*record);
        if (!answers) continue;
        begun = true;
        for (const Bytes& answer : *answers) {
            if (!link.sendRecord(answer)) {
                fault = "the connection ended in a transfer";
                return false;
            }
        }
        if (!transfer.running()) return true;
    }
}

// The file goes to the host and comes back, each way on the terminal's command; the host checks what it
// got, and the soak what the PC got.
bool RunTransfer(Link& link, SoakHost::Control& control, const Bytes& file, int connection,
                 std::string& fault) {
    test::HostTransfer transfer(test::HostTransfer::Mode::Dft);
    // The terminal types each command at the cursor of a ready screen.
    if (!link.sendRecord(ReadyScreen())) return false;
    for (const TransferStep step : {TransferStep::AwaitingSend, TransferStep::AwaitingReceive}) {
        const bool sending = step == TransferStep::AwaitingSend;
        control.step = step;
        if (!ServeTransfer(link, transfer, fault)) return false;
        if (transfer.outcome() != kTransferComplete) {
            fault = std::string(sending ? "the send" : "the receive") + " ended with \"" +
                    transfer.outcome() + "\"";
            return false;
        }
        const Bytes& arrived = transfer.files[TransferHostFile(connection)];
        if (sending && arrived != file) {
            fault = "the host got " + std::to_string(arrived.size()) + " bytes that differ from the " +
                    std::to_string(file.size()) + " sent";
            return false;
        }
    }
    control.step = TransferStep::Finished;
    return true;
}

// Once a hold is asked for, the terminal's records are only taken: a held terminal that sends one waits for
// an answer that never comes. Called whenever the connection takes what the terminal sent.
void FollowHold(Link& link, SoakHost::Control& control) {
    if (!control.holdWanted) return;
    if (!control.held.exchange(true)) {
        link.dropRecords();
    } else if (link.hasRecord()) {
        control.spoke = true;
    }
}

// Sends the records and checks each answer; gives how many were answered in order, and the fault.
long long RunRecords(Link& link, TerminalClass terminal, long long records, SoakHost::Control& control,
                     int connection, const Bytes& transferFile, std::string& fault) {
    const Byte readBuffer[] = {kReadBuffer};
    const Byte readScreen[] = {kEscape5250, kReadScreen5250};
    const long long transferAt = std::max(1LL, records / 2);
    for (long long number = 1; number <= records; ++number) {
        if (control.holdWanted) {
            // The soak closes the window of a held terminal.
            link.takeUntil(
                [&] {
                    FollowHold(link, control);
                    return false;
                },
                kHoldLimitSeconds);
            if (!link.closed()) fault = "a held connection was not closed";
            return number - 1;
        }
        if (number == transferAt && terminal == TerminalClass::Tn3270 && !transferFile.empty() &&
            !RunTransfer(link, control, transferFile, connection, fault)) {
            return number - 1;
        }
        if (terminal == TerminalClass::Vt) {
            const auto [row, column] = VtPlace(number);
            const std::string text = RecordText(number);
            const std::string write =
                "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H" + text + "\x1b[6n";
            if (!link.send(AsBytes(write))) return number - 1;
            const std::optional<std::string> answer = link.dataThrough('R');
            if (!answer) return number - 1;
            const std::string expected = "\x1b[" + std::to_string(row) + ";" +
                                         std::to_string(column + static_cast<int>(text.size())) + "R";
            if (!answer->ends_with(expected)) {
                fault = "record " + std::to_string(number) + ": the cursor report does not match";
                return number - 1;
            }
            continue;
        }
        const bool is3270 = terminal == TerminalClass::Tn3270;
        if (!link.sendRecord(is3270 ? Write3270(number) : Write5250(number))) return number - 1;
        if (!link.sendRecord(is3270 ? Bytes(std::begin(readBuffer), std::end(readBuffer))
                                    : Record5250(kReadScreenOperation, readScreen)))
            return number - 1;
        std::optional<long long> seen;
        for (int other = 0; !seen && other <= kOtherRecordsAllowed; ++other) {
            const std::optional<Bytes> answer = link.record();
            if (!answer) return number - 1;
            seen = NumberOnScreen(*answer);
        }
        if (seen != number) {
            fault = "record " + std::to_string(number) + ": the screen shows " +
                    (seen ? "record " + std::to_string(*seen) : std::string("no record"));
            return number - 1;
        }
    }
    return records;
}

}  // namespace

const char* ClassName(TerminalClass terminal) {
    switch (terminal) {
        case TerminalClass::Tn3270: return "3270";
        case TerminalClass::Tn5250: return "5250";
        case TerminalClass::Vt: break;
    }
    return "VT";
}

std::string TransferHostFile(int connection) {
    return "SOAK" + std::to_string(connection) + " DATA A";
}

SoakHost::SoakHost() {
    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{.sin_family = AF_INET};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        listen(listener_, SOMAXCONN) == 0 &&
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port_ = ntohs(address.sin_port);
    }
    acceptor_ = std::thread([this] { acceptLoop(); });
}

SoakHost::~SoakHost() {
    stopping_ = true;
    closesocket(listener_);
    acceptor_.join();
    for (std::thread& thread : threads_) thread.join();
}

std::vector<ConnectionResult> SoakHost::takeResults() {
    const std::lock_guard lock(mutex_);
    return std::exchange(results_, {});
}

void SoakHost::acceptLoop() {
    while (!stopping_) {
        const SOCKET connection = ::accept(listener_, nullptr, nullptr);
        if (connection == INVALID_SOCKET) return;
        const int noDelay = 1;
        setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay),
                   sizeof noDelay);
        ++running_;
        const int number = ++accepted_;
        threads_.emplace_back([this, connection, number] { serve(connection, number); });
    }
}

SoakHost::Control& SoakHost::control(int connection) {
    const std::lock_guard lock(mutex_);
    std::unique_ptr<Control>& control = controls_[connection];
    if (!control) control = std::make_unique<Control>();
    return *control;
}

void SoakHost::planTransfer(int connection, Bytes file) {
    Control& planned = control(connection);
    const std::lock_guard lock(mutex_);
    planned.transfer = std::move(file);
}

TransferStep SoakHost::transferStep(int connection) {
    return control(connection).step;
}

void SoakHost::hold(int connection) {
    control(connection).holdWanted = true;
}

bool SoakHost::held(int connection) {
    return control(connection).held;
}

bool SoakHost::heldTerminalSpoke(int connection) {
    return control(connection).spoke;
}

void SoakHost::expectClose(int connection) {
    control(connection).closeExpected = true;
}

bool SoakHost::ended(int connection) {
    return control(connection).ended;
}

void SoakHost::serve(SOCKET connection, int number) {
    const int generation = generation_;
    Control& asked = control(number);
    Bytes transferFile;
    {
        const std::lock_guard lock(mutex_);
        transferFile = asked.transfer;
    }
    Link link(connection);
    ConnectionResult result{.number = number};
    const std::optional<std::string> type = link.terminalType();
    const long long records = recordsPerConnection_;
    if (!type) {
        result.fault = "the terminal named no terminal type";
    } else {
        result.terminal = Is5250Type(*type)           ? TerminalClass::Tn5250
                          : type->starts_with("IBM-") ? TerminalClass::Tn3270
                                                      : TerminalClass::Vt;
        if (result.terminal != TerminalClass::Vt) {
            const Byte options[] = {kIac, kDo, kEndOfRecord, kIac, kWill, kEndOfRecord,
                                    kIac, kDo, kBinary,      kIac, kWill, kBinary};
            link.send(options);
            // The terminal answers every request before it takes a record.
            Sleep(500);
        }
        result.checked =
            RunRecords(link, result.terminal, records, asked, number, transferFile, result.fault);
        result.closedByTerminal = link.closed() && result.fault.empty();
        if (result.fault.empty() && result.checked < records) {
            if (!result.closedByTerminal) {
                result.fault = "the terminal stopped answering";
            } else if (!asked.closeExpected) {
                result.fault =
                    "the terminal closed the connection after record " + std::to_string(result.checked);
            }
        }
    }
    {
        const std::lock_guard lock(mutex_);
        results_.push_back(result);
    }
    --running_;
    // The connection stays until the round ends; the first stays all day, so that the emulator always
    // has a session.
    const auto roundOver = [&] { return stopping_ || (number != 1 && generation_ != generation); };
    if (result.fault.empty() && !result.closedByTerminal) {
        link.takeUntil(
            [&] {
                FollowHold(link, asked);
                return roundOver();
            },
            kAllDaySeconds);
        if (link.closed() && !asked.closeExpected && !roundOver()) {
            const std::lock_guard lock(mutex_);
            results_.push_back({.number = number,
                                .terminal = result.terminal,
                                .fault = "the terminal closed the connection after its records"});
        }
    }
    asked.ended = true;
    shutdown(connection, SD_BOTH);
    closesocket(connection);
}

}  // namespace vantro::soak
