// Another program drives the emulator through its DDE server, as launchers and scripts do.
#include <gmock/gmock.h>

// After windows.h, which the harness brings.
#include <dde.h>
#include <ddeml.h>
#include "tests/system/harness/harness.h"

#include <atomic>
#include <cstddef>
#include <map>
#include <optional>
#include <thread>

#include "shared/session_control_block.h"
#include "shared/text.h"
#include "tests/support/test_data.h"
#include "tests/system/practice_host/practice_server.h"

namespace vantro::system_test {
namespace {

using testing::HasSubstr;
using testing::Optional;

constexpr DWORD kTransactionLimit = 10'000;

// A DDEML client with one conversation at a time; advise data is collected as it comes.
class Client {
public:
    Client() { DdeInitializeA(&instance_, Callback, APPCMD_CLIENTONLY, 0); }
    ~Client() {
        disconnect();
        for (const auto& [text, handle] : names_) DdeFreeStringHandle(instance_, handle);
        DdeUninitialize(instance_);
    }

    bool connect(const char* topic) {
        disconnect();
        conversation_ = DdeConnect(instance_, name("VANTRO"), name(topic), nullptr);
        return conversation_ != nullptr;
    }
    void disconnect() {
        if (conversation_) DdeDisconnect(conversation_);
        conversation_ = nullptr;
    }

    // Connects to the first topic that a wild connect offers and gives its name; a null name asks for any.
    std::optional<std::string> connectWild(const char* service, const char* topic) {
        disconnect();
        conversation_ =
            DdeConnect(instance_, service ? name(service) : nullptr, topic ? name(topic) : nullptr, nullptr);
        if (!conversation_) return std::nullopt;
        CONVINFO info{.cb = sizeof(CONVINFO)};
        DdeQueryConvInfo(conversation_, QID_SYNC, &info);
        char text[32] = {};
        DdeQueryStringA(instance_, info.hszTopic, text, sizeof text, CP_WINANSI);
        return text;
    }

    std::optional<std::string> request(const char* item) {
        HDDEDATA data = transact(item, XTYP_REQUEST, {});
        if (!data) return std::nullopt;
        std::string text = DataText(data);
        DdeFreeDataHandle(data);
        return text;
    }
    bool poke(const char* item, std::string_view text) { return transact(item, XTYP_POKE, text) != nullptr; }
    bool execute(std::string_view text) { return transact(nullptr, XTYP_EXECUTE, text) != nullptr; }
    bool advise(const char* item) { return transact(item, XTYP_ADVSTART, {}) != nullptr; }
    bool stopAdvise(const char* item) { return transact(item, XTYP_ADVSTOP, {}) != nullptr; }

    // Lets DDEML deliver what waits for this thread.
    static void Pump() {
        MSG message;
        while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
    }
    static std::vector<std::string>& Advised() {
        static std::vector<std::string> texts;
        return texts;
    }

private:
    // Under Wine a handle freed at once can be gone before the server reads its name, so they are kept.
    HSZ name(const char* text) {
        HSZ& handle = names_[text];
        if (!handle) handle = DdeCreateStringHandleA(instance_, text, CP_WINANSI);
        return handle;
    }

    HDDEDATA transact(const char* item, UINT type, std::string_view text) {
        std::string data(text);
        DWORD result = 0;
        HDDEDATA reply = DdeClientTransaction(
            text.empty() && type != XTYP_EXECUTE ? nullptr : reinterpret_cast<LPBYTE>(data.data()),
            text.empty() && type != XTYP_EXECUTE ? 0 : static_cast<DWORD>(data.size() + 1), conversation_,
            item ? name(item) : nullptr, CF_TEXT, type, kTransactionLimit, &result);
        DropExtraAcknowledgement();
        return reply;
    }

    // Wine's server can follow its answer with a second acknowledgement, and advise data can follow a poke;
    // its client takes either for the answer to the next transaction. So each transaction waits until the
    // conversation is quiet. Windows sends no extra acknowledgement, and then this waits a moment in vain.
    static void DropExtraAcknowledgement() {
        const auto until = Clock::now() + 300ms;
        auto quietSince = Clock::now();
        MSG message;
        while (Clock::now() < until && Clock::now() - quietSince < 60ms) {
            if (PeekMessage(&message, nullptr, WM_DDE_FIRST, WM_DDE_LAST, PM_REMOVE)) {
                DispatchMessage(&message);
                quietSince = Clock::now();
                continue;
            }
            Sleep(5);
        }
    }

    static std::string DataText(HDDEDATA data) {
        std::string text(DdeGetData(data, nullptr, 0, 0), '\0');
        DdeGetData(data, reinterpret_cast<LPBYTE>(text.data()), static_cast<DWORD>(text.size()), 0);
        return text.substr(0, text.find('\0'));
    }

    static HDDEDATA CALLBACK Callback(UINT type, UINT, HCONV, HSZ, HSZ, HDDEDATA data, ULONG_PTR, ULONG_PTR) {
        if (type != XTYP_ADVDATA) return nullptr;
        Advised().push_back(data ? DataText(data) : std::string());
        return reinterpret_cast<HDDEDATA>(DDE_FACK);
    }

    DWORD instance_ = 0;
    HCONV conversation_ = nullptr;
    std::map<std::string, HSZ> names_;
};

bool WaitPumping(const std::function<bool()>& condition, std::string_view what) {
    return WaitFor(
        [&] {
            Client::Pump();
            return condition();
        },
        what);
}

TEST(Dde, AClientReadsTypesIntoAndFollowsASessionAndStartsAnother) {
    WriteSettingsFile(
        "[System.Settings]\r\nSkip Intro Dialog=On\r\nProfile Names=Default Payroll\r\n"
        "[EHLLAPI.Settings]\r\nP=Default\r\n");
    test::PracticeServer practice;
    practice.serveInBackground();
    Program program(DistPath("VANTRO32.EXE"), Format("127.0.0.1 %i", practice.port()));
    Client client;
    ASSERT_TRUE(WaitFor([&] { return client.connect("System"); }, "the DDE server"));

    // The session's topic is its short name, which the settings give its profile.
    EXPECT_TRUE(WaitFor(
        [&] {
            auto t = client.request("Topics");
            return t == "System\rP";
        },
        "the session's topic"));
    EXPECT_THAT(client.connectWild(nullptr, "P"), Optional(std::string("P")));
    EXPECT_THAT(client.connectWild(nullptr, nullptr), Optional(std::string("System")));
    ASSERT_TRUE(client.connect("System"));
    EXPECT_THAT(client.request("Profiles"), Optional(std::string("DEFAULT\rPAYROLL\r")));
    EXPECT_THAT(client.request("Session Started"), Optional(std::string(" ")));
    EXPECT_THAT(client.request("Help"), Optional(HasSubstr("Version")));
    EXPECT_EQ(client.request("Nothing"), std::nullopt);
    EXPECT_FALSE(client.execute("[Bogus]"));

    ASSERT_TRUE(client.connect("p"));
    EXPECT_TRUE(WaitFor([&] { return client.request("PS").value_or("").find("Userid") != std::string::npos; },
                        "the sign-on screen"));
    EXPECT_EQ(client.request("PS")->size(), 1920u);
    EXPECT_THAT(client.request("Rows"), Optional(std::string("24")));
    EXPECT_THAT(client.request("R1"), Optional(HasSubstr("VANTRO PRACTICE HOST")));
    EXPECT_THAT(client.request("Keyboard"), Optional(std::string("Clear")));
    EXPECT_FALSE(client.advise("BaseColor"));

    // A poke of keystrokes reaches the host, whose answer comes as an advise of the screen.
    Client::Advised().clear();
    ASSERT_TRUE(client.advise("PS"));
    client.poke("Keystroke", "alice@E");
    EXPECT_TRUE(WaitPumping(
        [&] {
            for (const std::string& screen : Client::Advised())
                if (screen.find("Type a password") != std::string::npos) return true;
            return false;
        },
        "the advise of the host's answer"));
    EXPECT_THAT(client.request("PS"), Optional(HasSubstr("Type a password")));

    // Text poked into the screen lands in input positions only.
    client.poke("F1U", "bob");
    EXPECT_THAT(client.request("F1U"), Optional(testing::StartsWith("bob")));
    client.poke("R1", "overwritten");
    EXPECT_THAT(client.request("R1"), Optional(HasSubstr("VANTRO PRACTICE HOST")));

    const auto started = Clock::now();
    EXPECT_TRUE(client.execute("[Pause(2)]"));
    EXPECT_GE(Clock::now() - started, 900ms);
    EXPECT_TRUE(client.execute("[Wait Unlock(10)]"));
    EXPECT_FALSE(client.execute("[Pause]"));
    EXPECT_TRUE(client.execute("[Pause(soon)]"));
    EXPECT_FALSE(client.execute("[Run Macro(no such macro)]"));
    EXPECT_FALSE(client.execute("[Send File(a.txt a text)]"));

    // A launcher starts a session from a profile, on a host of its own; the first session ends.
    LoopbackHost second;
    ASSERT_TRUE(client.connect("System"));
    EXPECT_TRUE(client.execute(Format("[Start Session(Payroll,127.0.0.1,%i,N,3)]", second.port())));
    EXPECT_TRUE(second.accept());
    EXPECT_THAT(client.request("Session Started"), Optional(std::string("2")));
    ASSERT_TRUE(client.connect("P"));
    EXPECT_TRUE(client.execute("[End Session]"));
    ASSERT_TRUE(client.connect("System"));
    EXPECT_TRUE(WaitFor([&] { return client.request("Topics") == "System"; }, "the topic to go"));
}

TEST(Dde, OneClientThatStopsOrLeavesLeavesAnothersAdviseLoopsRunning) {
    WriteSettingsFile("[System.Settings]\r\nSkip Intro Dialog=On\r\n[EHLLAPI.Settings]\r\nP=Default\r\n");
    test::PracticeServer practice;
    practice.serveInBackground();
    Program program(DistPath("VANTRO32.EXE"), Format("127.0.0.1 %i", practice.port()));
    Client watcher;
    ASSERT_TRUE(WaitFor([&] { return watcher.connect("P"); }, "the session's topic"));
    EXPECT_TRUE(
        WaitFor([&] { return watcher.request("PS").value_or("").find("Userid") != std::string::npos; },
                "the sign-on screen"));
    ASSERT_TRUE(watcher.advise("PS"));

    // Another client follows the same item, stops, and goes; so does one on the System topic, as a
    // launcher does.
    {
        Client other;
        ASSERT_TRUE(other.connect("P"));
        ASSERT_TRUE(other.advise("PS"));
        EXPECT_TRUE(other.stopAdvise("PS"));
        ASSERT_TRUE(other.advise("Oia"));
        other.disconnect();
        ASSERT_TRUE(other.connect("System"));
    }

    Client::Advised().clear();
    watcher.poke("Keystroke", "alice@E");
    EXPECT_TRUE(WaitPumping(
        [&] {
            for (const std::string& screen : Client::Advised())
                if (screen.find("Type a password") != std::string::npos) return true;
            return false;
        },
        "the advise that the first client still asked for"));
}

// Starts a 3270 session on a host that shows one screen and then answers nothing; gives its topic.
std::string StartQuietSession(Client& system, LoopbackHost& host) {
    if (!system.connect("System") ||
        !system.execute(Format("[Start Session(Default,127.0.0.1,%i,N,3)]", host.port())) || !host.accept())
        return {};
    const std::string topic = system.request("Session Started").value_or("");
    host.send(test::Wire("FF FD 18"));
    if (!host.expect(test::Wire("FF FB 18"))) return {};
    host.send(test::Wire("FF FA 18 01 FF F0"));
    if (!host.expect(test::Wire("FF F0"))) return {};
    host.send(test::Wire("FF FD 19 FF FB 19 FF FD 00 FF FB 00"));
    host.send(test::TelnetRecord(test::Wire("F5 C3 11 40 40 'READY'")));
    return topic;
}

// The window of the session on the topic, by its "Emulator" item.
HWND SessionWindow(Client& session) {
    return reinterpret_cast<HWND>(
        static_cast<INT_PTR>(std::stoll(session.request("Emulator").value_or("0"))));
}

// A client waits on a session in a thread of its own, as a script does, and the session's window is closed
// under the wait while its host is still connected: the window goes, the wait ends with it and the client
// hears that its command failed, and the program goes on with its other session.
TEST(Dde, AWindowClosedInTheMiddleOfAWaitGoesAndTheWaitFails) {
    WriteSettingsFile("[System.Settings]\r\nSkip Intro Dialog=On\r\n");
    LoopbackHost first;
    Program program(DistPath("VANTRO32.EXE"), Format("127.0.0.1 %i", first.port()));
    ASSERT_TRUE(first.accept());
    Client system;
    ASSERT_TRUE(WaitFor([&] { return system.connect("System"); }, "the DDE server"));
    const struct {
        const char* wait;  // an execute, or keys to poke, whose Enter waits for the host
        bool locked;       // the keyboard is locked when the wait begins
        bool done;         // what the client hears: a poke is taken whatever its keys do
    } waits[] = {{"[Pause(30)]", true, false}, {"[Wait Unlock(30)]", true, false}, {"@E", false, true}};
    for (const auto& [wait, locked, done] : waits) {
        SCOPED_TRACE(wait);
        LoopbackHost host;
        const std::string topic = StartQuietSession(system, host);
        Client session;
        ASSERT_TRUE(WaitFor([&] { return session.connect(topic.c_str()); }, "the session's topic"));
        const HWND window = SessionWindow(session);
        ASSERT_TRUE(IsWindow(window));
        // Enter locks the keyboard, and this host never answers it.
        if (locked) {
            PressKey(window, VK_RETURN);
            EXPECT_TRUE(
                WaitFor([&] { return session.request("Keyboard") == "Locked"; }, "the keyboard to lock"));
        }

        std::atomic<bool> connected = false, answered = false, taken = false;
        std::thread waiter([&] {
            Client client;
            if (client.connect(topic.c_str())) {
                connected = true;
                taken = wait[0] == '[' ? client.execute(wait) : client.poke("Keystroke", wait);
            }
            answered = true;
        });
        // The client connects by sending to every window, this thread's own among them.
        EXPECT_TRUE(WaitPumping([&] { return connected || answered; }, "the waiting client"));
        const auto waitGoesOn = Clock::now() + 1s;
        WaitPumping([&] { return Clock::now() > waitGoesOn; }, "a moment of the wait");
        EXPECT_FALSE(answered);

        const auto closed = Clock::now();
        PostMessage(window, WM_CLOSE, 0, 0);
        EXPECT_TRUE(WaitPumping([&] { return !IsWindow(window); }, "the window to close"));
        EXPECT_TRUE(WaitPumping([&] { return answered.load(); }, "the waiting client's answer"));
        EXPECT_LT(Clock::now() - closed, 5s);
        EXPECT_EQ(taken, done);
        waiter.join();
        EXPECT_TRUE(host.expectClose());
    }
    EXPECT_TRUE(program.running());
    ASSERT_TRUE(system.connect("System"));
    EXPECT_THAT(system.request("Topics"), Optional(std::string("System")));
}

// A client gives up on a wait before it ends, as one with a short time limit does, and goes: the wait
// ends in its time, and the program goes on.
TEST(Dde, AClientThatGivesUpOnAWaitAndGoesLeavesTheProgramRunning) {
    WriteSettingsFile("[System.Settings]\r\nSkip Intro Dialog=On\r\n");
    LoopbackHost first;
    Program program(DistPath("VANTRO32.EXE"), Format("127.0.0.1 %i", first.port()));
    ASSERT_TRUE(first.accept());
    Client system;
    ASSERT_TRUE(WaitFor([&] { return system.connect("System"); }, "the DDE server"));
    LoopbackHost host;
    const std::string topic = StartQuietSession(system, host);
    Client session;
    ASSERT_TRUE(WaitFor([&] { return session.connect(topic.c_str()); }, "the session's topic"));
    for (const char* wait : {"[Pause(4)]", "@E"}) {
        SCOPED_TRACE(wait);
        std::atomic<bool> gone = false;
        std::thread impatient([&] {
            DWORD instance = 0;
            DdeInitializeA(
                &instance,
                [](UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) -> HDDEDATA {
                    return nullptr;
                },
                APPCMD_CLIENTONLY, 0);
            const HSZ service = DdeCreateStringHandleA(instance, "VANTRO", CP_WINANSI);
            const HSZ name = DdeCreateStringHandleA(instance, topic.c_str(), CP_WINANSI);
            const HSZ item = DdeCreateStringHandleA(instance, "Keystroke", CP_WINANSI);
            if (const HCONV conversation = DdeConnect(instance, service, name, nullptr)) {
                std::string text = wait;
                const bool execute = text[0] == '[';
                EXPECT_EQ(DdeClientTransaction(reinterpret_cast<LPBYTE>(text.data()),
                                               static_cast<DWORD>(text.size() + 1), conversation,
                                               execute ? nullptr : item, CF_TEXT,
                                               execute ? XTYP_EXECUTE : XTYP_POKE, 500, nullptr),
                          nullptr);
                DdeDisconnect(conversation);
            }
            for (const HSZ each : {service, name, item}) DdeFreeStringHandle(instance, each);
            DdeUninitialize(instance);
            gone = true;
        });
        EXPECT_TRUE(WaitPumping([&] { return gone.load(); }, "the client to give up"));
        impatient.join();
        // The pause ends by itself; the host answers the poke's Enter.
        const auto later = Clock::now() + 3s;
        WaitPumping([&] { return Clock::now() > later; }, "the wait to end");
        if (wait[0] != '[') host.send(test::TelnetRecord(test::Wire("F5 C3 11 40 40 'READY'")));
        const auto answered = Clock::now() + 1s;
        WaitPumping([&] { return Clock::now() > answered; }, "the wait to end");
        ASSERT_TRUE(program.running());
        EXPECT_THAT(session.request("Keyboard"), Optional(std::string("Clear")));
    }
}

TEST(Dde, WithTheServerSwitchedOffNoServiceAnswers) {
    WriteSettingsFile("[System.Settings]\r\nSkip Intro Dialog=On\r\nDDE Server=Off\r\n");
    Program program(DistPath("VANTRO32.EXE"));
    ASSERT_NE(program.waitForWindow("#32770", "New Session"), nullptr);
    Client client;
    EXPECT_FALSE(client.connect("System"));
}

// A session of each terminal class with its topic "P": the practice host for 3270 and 5250, a loopback
// host that writes lines of text for VT.
struct TerminalClass {
    const char* name;
    const char* terminalType;  // the profile's "Session Terminal Type"
    const char* model;         // what "Model" answers
    const char* title;         // text on the first row once the host has written
    bool fields;
};

const TerminalClass kClasses[] = {
    {"3270", "1", "2", "VANTRO PRACTICE HOST", true},
    {"5250", "4", "2", "VANTRO PRACTICE HOST", true},
    {"VT", "2", "vt220", "Vantro VT line 1", false},
};

class DdeSession : public testing::TestWithParam<TerminalClass> {
protected:
    void SetUp() override {
        const TerminalClass& terminal = GetParam();
        WriteSettingsFile(
            Format("[System.Settings]\r\nSkip Intro Dialog=On\r\n[EHLLAPI.Settings]\r\nP=Default\r\n"
                   "[Default]\r\nSession Terminal Type=%s\r\n",
                   terminal.terminalType));
        const int port = vt() ? host_.port() : practice_.port();
        if (!vt()) practice_.serveInBackground();
        program_.emplace(DistPath("VANTRO32.EXE"), Format("127.0.0.1 %i", port));
        if (vt()) {
            ASSERT_TRUE(host_.accept());
            ASSERT_TRUE(host_.send("Vantro VT line 1\r\n"));
        }
        ASSERT_TRUE(WaitFor([&] { return client_.connect("P"); }, "the session's topic"));
        ASSERT_TRUE(WaitFor(
            [&] { return client_.request("R1").value_or("").find(terminal.title) != std::string::npos; },
            "the host's first screen"));
    }
    bool vt() const { return !GetParam().fields; }

    test::PracticeServer practice_;
    LoopbackHost host_;
    std::optional<Program> program_;
    SharedSessionBlock block_{0};
    Client client_;
};

TEST_P(DdeSession, EveryItemAnswersForTheTerminalClass) {
    const TerminalClass& terminal = GetParam();
    ASSERT_TRUE(block_.waitUntilOpen());
    const std::string window = Format("%i", block_.int32At(offsetof(SessionControlBlock, header.window)));
    const struct {
        const char* item;
        std::optional<std::string> answer;  // nothing: the request is refused
    } exact[] = {
        {"Rows", "24"},
        {"Columns", "80"},
        {"Model", terminal.model},
        {"Power", "On"},
        {"Emulator", window},
        {"File Transfer", "P 0"},
        {"Profile Name", "DEFAULT"},
        {"Search", "0"},
        {"Keystroke", std::nullopt},
        {"Alarm", std::nullopt},
        {"EscChar", std::nullopt},
        {"R25", std::nullopt},
        {"P1921", std::nullopt},
        {"Nothing", std::nullopt},
    };
    for (const auto& each : exact) EXPECT_EQ(client_.request(each.item), each.answer) << each.item;
    EXPECT_THAT(client_.request("Keyboard"), Optional(testing::AnyOf("Clear", "Locked")));
    EXPECT_THAT(client_.request("Oia"), Optional(testing::Not(std::string())));
    EXPECT_THAT(client_.request("Cursor"), Optional(testing::MatchesRegex("\\d+")));
    EXPECT_EQ(client_.request("PS")->size(), 1920u);
    EXPECT_THAT(client_.request("R1"), Optional(HasSubstr(terminal.title)));
    const std::string firstRow = *client_.request("R1");
    EXPECT_THAT(client_.request("P1L6"), Optional(firstRow.substr(0, 6)));
    ASSERT_TRUE(client_.poke("Search", std::string(terminal.title).substr(0, 6)));
    EXPECT_THAT(client_.request("Search"), Optional(testing::Not(std::string("0"))));
    if (terminal.fields) {
        EXPECT_THAT(client_.request("F1U"), Optional(testing::Not(std::string())));
        EXPECT_TRUE(client_.request("P1F").has_value());
        EXPECT_TRUE(client_.request("P1").has_value());
    } else {
        // A VT screen has no fields.
        for (const char* form : {"F1", "F1U", "F1P", "P1F", "P1"})
            EXPECT_EQ(client_.request(form), std::nullopt) << form;
    }
}

TEST_P(DdeSession, PokesExecutesAndOneAdviseForEachHostRecord) {
    const TerminalClass& terminal = GetParam();
    Client::Advised().clear();
    ASSERT_TRUE(client_.advise("PS"));
    if (vt()) {
        // Each piece that the host writes, once the last has been shown, gives one advise.
        for (int line = 2; line <= 4; ++line) {
            ASSERT_TRUE(host_.send(Format("Vantro VT line %i\r\n", line)));
            const auto expected = static_cast<std::size_t>(line - 1);
            ASSERT_TRUE(WaitPumping([&] { return Client::Advised().size() >= expected; },
                                    "the advise of the host's write"));
            Sleep(300);
            Client::Pump();
            EXPECT_EQ(Client::Advised().size(), expected) << "after line " << line;
        }
        // Keys go to the host as a VT sends them.
        ASSERT_TRUE(client_.poke("Keystroke", "ls@E"));
        EXPECT_TRUE(host_.expect("ls\r"));
    } else {
        // Enter alone changes nothing on the screen but what the host writes back.
        ASSERT_TRUE(client_.poke("Keystroke", "@E"));
        ASSERT_TRUE(WaitPumping(
            [&] { return client_.request("PS").value_or("").find("Type a") != std::string::npos; },
            "the host's answer"));
        Sleep(500);
        Client::Pump();
        EXPECT_EQ(Client::Advised().size(), 1u);
        // Text poked into the first input field lands there.
        ASSERT_TRUE(client_.poke("F1U", "bob"));
        EXPECT_EQ(ToUpper(client_.request("F1U").value_or("")).substr(0, 3), "BOB");
    }
    EXPECT_TRUE(client_.stopAdvise("PS"));

    EXPECT_TRUE(client_.execute("[Block Emulator Updates]"));
    EXPECT_TRUE(client_.execute("[Allow Emulator Updates]"));
    EXPECT_TRUE(client_.execute("[Pause(1)]"));
    EXPECT_EQ(client_.execute("[Wait Unlock(2)]"), terminal.fields);
    EXPECT_FALSE(client_.execute("[Run Macro(no such macro)]"));
}

INSTANTIATE_TEST_SUITE_P(Classes, DdeSession, testing::ValuesIn(kClasses),
                         [](const testing::TestParamInfo<TerminalClass>& info) {
                             return std::string("Terminal") + info.param.name;
                         });

}  // namespace
}  // namespace vantro::system_test
