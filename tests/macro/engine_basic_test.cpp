#include <windows.h>

#include <gmock/gmock.h>

#include <chrono>
#include <fstream>

#include "macro/automation/com_ptr.h"
#include "macro/engine/basic_host.h"
#include "macro/engine/macro_engine.h"
#include "shared/system_settings.h"
#include "terminal/ui/language.h"
#include "tests/macro/engine_fixture.h"

namespace vantro {
namespace {

using test::RecordedCalls;
using testing::ElementsAre;

constexpr char kConstants[] = "Public Const TERMINAL_3270 = 1, TERMINAL_5250 = 4, BLUE = 1";

class BasicHostTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        WritePrivateProfileString(kSystemSection, "NLS", "..\\dist\\ENGLISH", "VANTRO.INI");
        ASSERT_TRUE(LoadNlsLibrary());
        CoInitialize(nullptr);
    }
    void SetUp() override { RecordedCalls() = {}; }

    BasicResult run(std::string_view source) {
        ComPtr<IDispatch> application(test::NewFakeApplication());
        return RunBasic(kConstants, source, application.get());
    }

    static std::string writeMacro(std::string_view source) {
        const std::string path = "engine test.scb";
        std::ofstream(path, std::ios::binary) << source;
        return path;
    }
};

TEST_F(BasicHostTest, MainSeesTheApplicationsMembersAndTheHiddenConstants) {
    const BasicResult result =
        run("Dim started\r\n"
            "started = \"yes\"\r\n"
            "Sub Main\r\n"
            "  CurrentHost.Keys \"t\" & TERMINAL_5250 & started\r\n"
            "  CurrentHost.Keys( \"rows \" & CurrentHost.Rows )\r\n"
            "End Sub\r\n");
    ASSERT_EQ(result.outcome, BasicOutcome::Ended) << (result.fault ? result.fault->description : "");
    EXPECT_THAT(RecordedCalls().keys, ElementsAre("t4yes", "rows 24"));
}

// Each fault names the line of the macro's own file, not counting the hidden code.
TEST_F(BasicHostTest, FaultsGiveTheLineAndWhatWentWrong) {
    struct Case {
        const char* source;
        int line;
        const char* description;
    } const cases[] = {
        {"Sub Main\r\n  Dim a\r\n  a = 1 / 0\r\nEnd Sub\r\n", 3, "Division by zero"},
        {"Sub Main\n  CurrentHost.Keys \"a\"\n  CurrentHost.NoSuchMember\nEnd Sub\n", 3, ""},
        {"Sub Main\r\n  If Then\r\nEnd Sub\r\n", 2, ""},
        {"Sub Other\r\nEnd Sub\r\n", 0, "The macro has no Sub Main."},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.source);
        const BasicResult result = run(each.source);
        ASSERT_EQ(result.outcome, BasicOutcome::Failed);
        ASSERT_TRUE(result.fault);
        EXPECT_EQ(result.fault->line, each.line);
        EXPECT_FALSE(result.fault->description.empty());
        if (*each.description) {
            EXPECT_EQ(result.fault->description, each.description);
        }
    }
}

TEST_F(BasicHostTest, AFaultShowsTheFileThePlaceAndTheSourceLine) {
    ScriptFault fault;
    fault.line = 3;
    fault.column = 5;
    fault.description = "Type mismatch";
    fault.sourceLine = "    a = \"x\" * 2";
    EXPECT_EQ(FormatScriptFault("C:\\M\\LOGON.SCB", fault),
              "C:\\M\\LOGON.SCB\r\nLine 3, column 5: Type mismatch\r\n\r\na = \"x\" * 2");
    fault.line = 0;
    fault.sourceLine.clear();
    EXPECT_EQ(FormatScriptFault("", fault), "Untitled\r\nType mismatch");
}

class MacroEngineTest : public BasicHostTest {
protected:
    void SetUp() override {
        BasicHostTest::SetUp();
        engine_ = SCBE_Attach("Test Basic Editor", test::NewFakeApplication);
        ASSERT_TRUE(engine_);
        SCBE_SetHiddenCode(*engine_, kConstants);
    }
    void TearDown() override { SCBE_DetachNoCancel(engine_); }

    MacroEngineHandle engine_;
};

TEST_F(MacroEngineTest, RunsAFileWhoseNameStandsInQuotes) {
    const std::string path = writeMacro("Sub Main\r\n  CurrentHost.Keys \"x\" & BLUE\r\nEnd Sub\r\n");
    EXPECT_TRUE(SCBE_IsIdle(*engine_));
    EXPECT_TRUE(SCBE_RunMacro(*engine_, "\"" + path + "\""));
    EXPECT_THAT(RecordedCalls().keys, ElementsAre("x1"));
    EXPECT_TRUE(SCBE_IsIdle(*engine_));
}

// Stop takes effect at the macro's next call into the emulator, which waits there until Continue.
TEST_F(MacroEngineTest, AStoppedMacroWaitsAtItsNextCallUntilItIsContinued) {
    using Clock = std::chrono::steady_clock;
    static MacroEngine* engine;
    static Clock::time_point continued;
    engine = engine_.get();
    RecordedCalls().onKeys = [](const std::string& keys) {
        if (keys != "a") return;
        SCBE_Interrupt(*engine);
        EXPECT_TRUE(SCBE_IsStopped(*engine));
        EXPECT_FALSE(SCBE_IsActive(*engine));
        SetTimer(nullptr, 0, 200, [](HWND, UINT, UINT_PTR timer, DWORD) {
            KillTimer(nullptr, timer);
            EXPECT_TRUE(SCBE_IsStopped(*engine));
            continued = Clock::now();
            SCBE_Continue(*engine);
        });
    };
    const std::string path =
        writeMacro("Sub Main\r\n  CurrentHost.Keys \"a\"\r\n  CurrentHost.Keys \"b\"\r\nEnd Sub\r\n");
    const Clock::time_point start = Clock::now();
    EXPECT_TRUE(SCBE_RunMacro(*engine_, path));
    EXPECT_THAT(RecordedCalls().keys, ElementsAre("a", "b"));
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(200));
    EXPECT_NE(continued, Clock::time_point{});
}

// Closing the program ends a running macro at its next call, and shows no fault for it.
TEST_F(MacroEngineTest, ClosingTheProgramEndsARunningMacro) {
    RecordedCalls().onKeys = [](const std::string&) { PostQuitMessage(0); };
    const std::string path = writeMacro(
        "Sub Main\r\n  On Error Resume Next\r\n  CurrentHost.Keys \"a\"\r\n  CurrentHost.Keys \"b\"\r\n"
        "  CurrentHost.Keys \"c\"\r\nEnd Sub\r\n");
    EXPECT_FALSE(SCBE_RunMacro(*engine_, path));
    MSG quit;
    EXPECT_TRUE(PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_THAT(RecordedCalls().keys, ElementsAre("a"));
    EXPECT_TRUE(SCBE_IsIdle(*engine_));
}

// Detaching under a running macro, as shut-down would, ends the macro but keeps the engine it runs in.
TEST_F(MacroEngineTest, DetachingUnderARunningMacroEndsItWithoutFreeingItsEngine) {
    static MacroEngineHandle* handle;
    handle = &engine_;
    RecordedCalls().onKeys = [](const std::string&) { SCBE_DetachNoCancel(*handle); };
    const std::string path =
        writeMacro("Sub Main\r\n  CurrentHost.Keys \"a\"\r\n  CurrentHost.Keys \"b\"\r\nEnd Sub\r\n");
    EXPECT_FALSE(SCBE_RunMacro(*engine_, path));
    EXPECT_THAT(RecordedCalls().keys, ElementsAre("a"));
    ASSERT_TRUE(engine_);
    EXPECT_TRUE(SCBE_IsIdle(*engine_));
}

}  // namespace
}  // namespace vantro
