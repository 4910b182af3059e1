// The fuzz corpora played against the real program by a hostile host on loopback, so that the painters,
// the window and the socket layer see what the engines were fuzzed with. Each input is taken apart as its
// fuzz target takes it; its host records or its stream go, framed as telnet needs, to a session of the
// matching type, and then the program must still run and answer a telnet request. The host closes after
// each input and the session reconnects, so every input meets a fresh connection.
//
// The checked-in corpora run with the other tests. VANTRO_REPLAY_CORPUS names another folder with one
// folder of inputs per target, such as the fuzzers' own corpora (`make replay`).
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "shared/text.h"
#include "tests/support/test_data.h"
#include "tests/system/harness/harness.h"

namespace vantro::system_test {
namespace {

using test::Wire;

// The session types of the settings file.
enum class Terminal { Tn3270 = 1, Telnet = 2, Tn5250 = 4 };

// How a fuzz target reads its input.
enum class Layout { Stream, Records3270, Keyboard3270, Transfer3270, Records5250, Vt };

struct Target {
    const char* folder;
    Layout layout;
};

constexpr Target kTargets[] = {
    {"telnet", Layout::Stream},         {"tn3270", Layout::Records3270}, {"keyboard", Layout::Keyboard3270},
    {"transfer", Layout::Transfer3270}, {"tn5250", Layout::Records5250}, {"vt", Layout::Vt},
};

// "On Disconnect": the session connects again when the host closes.
constexpr int kReconnect = 2;

// Inputs of one program run: few enough that their waits fit the time of one test.
constexpr std::size_t kInputsPerRun = 60;

// What one input sends to the program, and to which kind of session.
struct HostData {
    Terminal terminal = Terminal::Tn3270;
    bool blockMode = true;  // negotiated before the data goes
    Bytes bytes;
};

struct ReplayRun {
    std::string name;
    Layout layout;
    Terminal terminal;
    std::vector<std::filesystem::path> inputs;
};

void PrintTo(const ReplayRun& run, std::ostream* out) {
    *out << run.name << " (" << run.inputs.size() << " inputs)";
}

Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The bytes of a VT stream as telnet carries them.
Bytes DoubleIacs(ByteView data) {
    Bytes bytes;
    for (const Byte byte : data) {
        bytes.push_back(byte);
        if (byte == 0xFF) bytes.push_back(byte);
    }
    return bytes;
}

// The records of the 3270 targets, each framed for the wire; the operator's keys between them are left out.
Bytes Records3270(ByteReader& input, Layout layout) {
    constexpr Byte kFirstKey = 0xF0;
    Bytes bytes;
    while (!input.atEnd()) {
        const Byte item = *input.readByte();
        std::size_t length = item;
        if (item >= kFirstKey) {
            input.skip(1);
            continue;
        } else if (layout == Layout::Records3270 && item >= 0xE0) {
            length = 0xE0 + 8 * std::size_t{input.readByte().value_or(0)};
        }
        Append(bytes, test::TelnetRecord(input.readAtMost(length)));
    }
    return bytes;
}

Bytes Transfer3270(ByteView data) {
    Bytes bytes;
    for (std::size_t at = 2; at < data.size();) {
        const std::size_t length = std::min<std::size_t>(data[at], data.size() - at - 1);
        Append(bytes, test::TelnetRecord(data.subspan(at + 1, length)));
        at += 1 + length;
    }
    return bytes;
}

Bytes Records5250(ByteReader& input) {
    constexpr Byte kFirstKey = 0xC0;
    Bytes bytes;
    while (const std::optional<Byte> kind = input.readByte()) {
        if (*kind >= kFirstKey) {
            input.skip(1);
            continue;
        }
        const std::size_t length = input.readWord().value_or(0);
        Append(bytes, test::TelnetRecord(input.readAtMost(length)));
    }
    return bytes;
}

std::optional<HostData> TakeApart(Layout layout, ByteView data) {
    HostData host;
    ByteReader input(data);
    switch (layout) {
        case Layout::Stream: {
            if (data.size() < 2) return std::nullopt;
            constexpr Terminal kTerminals[] = {Terminal::Tn3270, Terminal::Tn5250, Terminal::Telnet};
            host.terminal = kTerminals[data[0] % 3];
            host.blockMode = host.terminal != Terminal::Telnet && (data[0] & 0x40) != 0;
            host.bytes.assign(data.begin() + 2, data.end());
            return host;
        }
        case Layout::Records3270:
            if (!input.skip(1)) return std::nullopt;
            host.bytes = Records3270(input, layout);
            return host;
        case Layout::Keyboard3270:
            input.skip(2);
            host.bytes = Records3270(input, layout);
            return host;
        case Layout::Transfer3270:
            if (data.size() < 2) return std::nullopt;
            host.bytes = Transfer3270(data);
            return host;
        case Layout::Records5250:
            host.terminal = Terminal::Tn5250;
            input.skip(1);
            host.bytes = Records5250(input);
            return host;
        case Layout::Vt:
            if (data.size() < 2) return std::nullopt;
            host.terminal = Terminal::Telnet;
            host.blockMode = false;
            host.bytes = DoubleIacs(data.subspan(2));
            return host;
    }
    return std::nullopt;
}

std::string WindowsPath(std::string_view unixPath) {
    std::string path = unixPath.starts_with('/') ? "Z:" + std::string(unixPath) : std::string(unixPath);
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

std::vector<ReplayRun> ListRuns() {
    const char* other = std::getenv("VANTRO_REPLAY_CORPUS");
    const std::filesystem::path root = WindowsPath(other && *other ? other : VANTRO_FUZZ_CORPUS);
    std::vector<ReplayRun> runs;
    for (const Target& target : kTargets) {
        std::error_code error;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(root / target.folder, error)) {
            if (entry.is_regular_file()) files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        // One run for each kind of session the inputs ask for, in parts of kInputsPerRun.
        for (const Terminal terminal : {Terminal::Tn3270, Terminal::Telnet, Terminal::Tn5250}) {
            std::vector<std::filesystem::path> inputs;
            for (const std::filesystem::path& file : files) {
                const std::optional<HostData> host = TakeApart(target.layout, ReadFile(file));
                if (host && host->terminal == terminal) inputs.push_back(file);
            }
            for (std::size_t first = 0; first < inputs.size(); first += kInputsPerRun) {
                const auto from = inputs.begin() + static_cast<std::ptrdiff_t>(first);
                const auto to = inputs.begin() +
                                static_cast<std::ptrdiff_t>(std::min(first + kInputsPerRun, inputs.size()));
                runs.push_back(
                    {Format("%s_%i_%zu", target.folder, static_cast<int>(terminal), first / kInputsPerRun),
                     target.layout, terminal, std::vector(from, to)});
            }
        }
    }
    return runs;
}

class CorpusReplay : public testing::TestWithParam<ReplayRun> {
protected:
    // The host's side of the negotiation as far as block mode: the terminal type, then END-OF-RECORD and
    // BINARY both ways.
    bool negotiate() {
        return host_.send(Wire("FF FD 18")) && host_.expect(Wire("FF FB 18")) &&
               host_.send(Wire("FF FA 18 01 FF F0")) && host_.expect(Wire("FF F0")) &&
               host_.send(Wire("FF FD 19 FF FB 19 FF FD 00 FF FB 00")) &&
               host_.expect(Wire("FF FB 19 FF FD 19 FF FB 00 FF FD 00"));
    }

    // An option the program does not have. Two ends of subnegotiation go first: the first may only
    // finish an IAC that the input left open inside a subnegotiation, the second then ends it.
    bool answers() { return host_.send(Wire("FF F0 FF F0 FF FD 63")) && host_.expect(Wire("FF FC 63"), 5s); }

    LoopbackHost host_;
};

// The 3270 order with which a host closes the session window; with its last window the program ends.
bool HoldsWindowClose(ByteView bytes) {
    constexpr Byte kWindowClose[] = {0x2B, 0x5B, 0x4B};
    return std::search(bytes.begin(), bytes.end(), std::begin(kWindowClose), std::end(kWindowClose)) !=
           bytes.end();
}

// Looks on its own, so that a program that stays is no failure.
bool EndsWithin(const Program& program, Duration limit) {
    for (const Clock::time_point end = Clock::now() + limit; Clock::now() < end; Sleep(50)) {
        if (!program.running()) return true;
    }
    return false;
}

TEST_P(CorpusReplay, KeepsRunningAndAnswering) {
    const ReplayRun& run = GetParam();
    // A host that closes with replies unread resets the connection, which must not end the session here.
    WriteSettingsFile(
        Format("[System.Settings]\r\nSkip Intro Dialog=On\r\n[VANTRO]\r\nAllow Error Restart=On\r\n"
               "[Default]\r\nSession Terminal Type=%i\r\nOn Disconnect=%i\r\n",
               static_cast<int>(run.terminal), kReconnect));
    // A hostile host may rightly make the program complain; what it says is listed, not failed.
    std::vector<MessageBoxSeen> complaints;
    std::optional<Program> program;
    for (const std::filesystem::path& file : run.inputs) {
        if (!program) {
            program.emplace(DistPath("VANTRO32.EXE"), Format("127.0.0.1 %i", host_.port()));
            program->collectMessageBoxes(&complaints);
        }
        const std::string name = file.filename().string();
        const HostData data = *TakeApart(run.layout, ReadFile(file));
        ASSERT_TRUE(host_.accept()) << "the session did not come back before " << name;
        if (data.blockMode) {
            ASSERT_TRUE(negotiate()) << name;
        }
        EXPECT_TRUE(host_.send(data.bytes)) << name;
        if (run.terminal == Terminal::Tn3270 && HoldsWindowClose(data.bytes) && EndsWithin(*program, 3s)) {
            host_.close();
            program.reset();
            continue;
        }
        const std::size_t complaintsBefore = complaints.size();
        EXPECT_TRUE(answers()) << "no answer after " << name;
        ASSERT_TRUE(program->running()) << "the program ended on " << name;
        for (std::size_t index = complaintsBefore; index < complaints.size(); ++index) {
            std::printf("%s: \"%s\"\n", name.c_str(), complaints[index].text.c_str());
            EXPECT_THAT(complaints[index].text, testing::Not(testing::HasSubstr("Internal Error"))) << name;
        }
        host_.close();
    }
    if (!program) return;
    ASSERT_TRUE(host_.accept()) << "the session did not come back after the last input";
    EXPECT_TRUE(answers());
    EXPECT_FALSE(program->windows().empty());
}

INSTANTIATE_TEST_SUITE_P(Corpora, CorpusReplay, testing::ValuesIn(ListRuns()),
                         [](const testing::TestParamInfo<ReplayRun>& info) { return info.param.name; });

}  // namespace
}  // namespace vantro::system_test
