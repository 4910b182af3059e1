// Key functions that open the program's own windows or play a file, reached through the common table.
#include <gmock/gmock.h>

#include <fstream>

#include "engine/frontend.h"
#include "engine/screen/status_line.h"
#include "engine/screen/type_ahead.h"
#include "engine/session_table.h"
#include "engine/telnet/connection.h"
#include "shared/function_code.h"
#include "shared/menu_command_id.h"
#include "shared/text.h"
#include "shared/win32/controls.h"
#include "terminal/keyboard/key_processing.h"
#include "terminal/ui/messages.h"
#include "terminal/ui/session_windows.h"
#include "terminal/window/session_window.h"
#include "terminal/window/start_queue.h"
#include "tests/support/test_data.h"
#include "tests/terminal/window/test_program.h"

namespace vantro {
namespace {

// What the modal loop of a menu or dialog showed before the timer closed it.
struct Seen {
    static inline bool menu = false;
    static inline std::string dialogTitle;
    static inline bool confirmRun = false;  // the Run Program dialog is answered with OK
    static inline std::string message;      // the text of a message box that followed
};

BOOL CALLBACK CloseDialog(HWND window, LPARAM) {
    char className[16] = {};
    GetClassName(window, className, sizeof className);
    if (std::string_view(className) != "#32770" || !IsWindowVisible(window)) return TRUE;
    const std::string title = WindowText(window);
    if (title == "Run Program") {
        Seen::dialogTitle = title;
        PostMessage(window, WM_COMMAND, Seen::confirmRun ? IDOK : IDCANCEL, 0);
    } else {
        constexpr int kMessageTextId = 0xFFFF;
        char text[256] = {};
        GetDlgItemText(window, kMessageTextId, text, sizeof text);
        Seen::message = text;
        PostMessage(window, WM_COMMAND, IDOK, 0);
    }
    return FALSE;
}

BOOL CALLBACK FindMenu(HWND window, LPARAM) {
    char className[16] = {};
    GetClassName(window, className, sizeof className);
    if (std::string_view(className) == "#32768" && IsWindowVisible(window)) Seen::menu = true;
    return TRUE;
}

void CALLBACK CloseWhatIsOpen(HWND, UINT, UINT_PTR, DWORD) {
    EnumWindows(FindMenu, 0);
    if (Seen::menu) EndMenu();
    EnumThreadWindows(GetCurrentThreadId(), CloseDialog, 0);
}

class CommonFunctions : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(test::PrepareProgram()); }

    void SetUp() override {
        EndStartQueue();
        Seen::menu = false;
        Seen::dialogTitle.clear();
        Seen::confirmRun = false;
        Seen::message.clear();
        timer_ = SetTimer(nullptr, 0, 100, CloseWhatIsOpen);
    }

    void TearDown() override {
        KillTimer(nullptr, timer_);
        SetFunctionArgument("");
        for (Session* session : AllSessions()) {
            if (HWND window = WindowOf(*session)) DestroyWindow(window);
        }
        FreeClosedSessions();
        MSG message;
        while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    static Session& WindowedSession(SessionType type) {
        Session* session = NewSessionControlBlock();
        EXPECT_NE(session, nullptr);
        session->profile.type = type;
        session->profile.gatewayName = "mainframe";
        EXPECT_TRUE(StartNewSession(*session));
        // The connect that the start posts is taken back: these tests play no host.
        MSG connect;
        EXPECT_TRUE(PeekMessage(&connect, WindowOf(*session), UM_CONNECT, UM_CONNECT, PM_REMOVE));
        ShowWindow(WindowOf(*session), SW_SHOW);
        return *session;
    }

    UINT_PTR timer_ = 0;
};

TEST_F(CommonFunctions, TheTrackMenuOfEachKindOfSessionPopsUp) {
    for (const SessionType type : {SessionType::Terminal3270, SessionType::TerminalTelnet}) {
        Seen::menu = false;
        Session& session = WindowedSession(type);
        EXPECT_EQ(RunCommonFunction(session, FunctionCode::ShowTrackMenu), KeyResult::Done);
        EXPECT_TRUE(Seen::menu) << ToInt(type);
    }
}

TEST_F(CommonFunctions, TheRunProgramFunctionOpensItsDialog) {
    Session& session = WindowedSession(SessionType::Terminal3270);
    EXPECT_EQ(RunCommonFunction(session, FunctionCode::RunProgramDlg), KeyResult::Done);
    EXPECT_EQ(Seen::dialogTitle, "Run Program");
    EXPECT_EQ(Seen::message, "");  // nothing was started

    // An empty command line cannot be started, and says so.
    Seen::confirmRun = true;
    EXPECT_EQ(RunCommonFunction(session, FunctionCode::RunProgramDlg), KeyResult::Done);
    EXPECT_THAT(Seen::message, testing::StartsWith("The program could not be started"));
}

TEST_F(CommonFunctions, ShowDemoFilePlaysTheFileItIsGivenAndNothingWithout) {
    Session& session = WindowedSession(SessionType::TerminalTelnet);
    const std::string before(AsText(session.planes().characters.first(6)));
    EXPECT_EQ(RunCommonFunction(session, FunctionCode::ShowDemoFile), KeyResult::Done);
    EXPECT_EQ(AsText(session.planes().characters.first(6)), before);

    const std::string path = testing::TempDir() + "common-functions.dem";
    std::ofstream(path, std::ios::binary) << "login:";
    SetFunctionArgument(path);
    EXPECT_EQ(RunCommonFunction(session, FunctionCode::ShowDemoFile), KeyResult::Done);
    EXPECT_EQ(AsText(session.planes().characters.first(6)), "login:");
}

TEST_F(CommonFunctions, AQueuedKeyIsDroppedWhileAnOutsideClientHasReservedTheScreen) {
    Session& session = WindowedSession(SessionType::Terminal3270);
    session.block().typeAhead.waiting = 1;
    session.block().api.psReserved = 1;
    SendMessage(WindowOf(session), UM_QUEUEDKEY, ToInt(CharacterCode('a')), 0);
    EXPECT_EQ(TypeAheadCount(session), 0);
    session.block().api.psReserved = 0;
    SendMessage(WindowOf(session), UM_QUEUEDKEY, ToInt(CharacterCode('a')), 0);
    EXPECT_EQ(TypeAheadCount(session), 1);
    TypeAheadClear(session);
    session.block().typeAhead.waiting = 0;
}

TEST_F(CommonFunctions, AbortOutputFromTheMenuOrAKeyAsksTheHostForATimingMark) {
    Session& session = WindowedSession(SessionType::TerminalTelnet);
    Connection& connection = ConnectionOf(session);
    SendMessage(WindowOf(session), WM_COMMAND, ToInt(MenuCommandId::TelnetAbortOutput), 0);
    EXPECT_TRUE(connection.timingMarkOutstanding);
    connection.timingMarkOutstanding = false;
    EXPECT_EQ(RunCommonFunction(session, FunctionCode::TelnetAbortOutput), KeyResult::Done);
    EXPECT_TRUE(connection.timingMarkOutstanding);
}

// The ALA prefix arms the ALA key map for one key, and the status line's ALA indicator shows it meanwhile.
TEST_F(CommonFunctions, TheAlaPrefixTypesTheNextKeyFromTheAlaMap) {
    Session& session = WindowedSession(SessionType::Terminal3270);
    session.profile.alaSupport = true;
    session.block().options.blockMode = 1;
    session.screen().keyboardLock = KeyboardLock::Free;
    session.screen().cursor = 0;
    const auto indicatorOn = [&] { return CurrentIndicatorState(session, StatusIndicator::Ala).value != 0; };

    EXPECT_EQ(RunKeyFunction(session, FunctionCode::AlaPrefix, AfterAid::Return), KeyResult::Done);
    EXPECT_TRUE(indicatorOn());
    EXPECT_TRUE(OnSessionKeyDown(session, 'G'));
    EXPECT_FALSE(indicatorOn());
    EXPECT_EQ(Seen::message, "");
    EXPECT_EQ(session.planes().characters[0], 807 - kFirstAlaCode);
    EXPECT_TRUE(session.planes().fieldAttributes[0] & 0x08) << "the ALA mark";
    EXPECT_FALSE(OnSessionKeyDown(session, 'G')) << "the session's own map again, which leaves G to Windows";

    // Losing the focus ends the prefix too.
    RunKeyFunction(session, FunctionCode::AlaPrefix, AfterAid::Return);
    SendMessage(WindowOf(session), WM_KILLFOCUS, 0, 0);
    EXPECT_FALSE(indicatorOn());
    EXPECT_FALSE(KeyboardOf(session).alaNextKey);
}

}  // namespace
}  // namespace vantro
