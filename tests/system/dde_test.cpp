// Another program drives the emulator through its DDE server, as launchers and scripts do.
#include <gmock/gmock.h>

// After windows.h, which the harness brings.
#include <dde.h>
#include <ddeml.h>
#include "tests/system/harness/harness.h"

#include <map>

#include "shared/text.h"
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

    // Wine's server can follow its answer with a second acknowledgement, which its client takes for the
    // answer to the next transaction. Windows sends none, and then this waits a moment in vain.
    static void DropExtraAcknowledgement() {
        const auto until = Clock::now() + 300ms;
        MSG message;
        while (Clock::now() < until) {
            if (PeekMessage(&message, nullptr, WM_DDE_ACK, WM_DDE_ACK, PM_REMOVE)) {
                DispatchMessage(&message);
                return;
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

TEST(Dde, WithTheServerSwitchedOffNoServiceAnswers) {
    WriteSettingsFile("[System.Settings]\r\nSkip Intro Dialog=On\r\nDDE Server=Off\r\n");
    Program program(DistPath("VANTRO32.EXE"));
    ASSERT_NE(program.waitForWindow("#32770", "New Session"), nullptr);
    Client client;
    EXPECT_FALSE(client.connect("System"));
}

}  // namespace
}  // namespace vantro::system_test
