#include "terminal/window/session_window.h"

#include <gmock/gmock.h>

#include "config/options/screen_pick.h"
#include "engine/frontend.h"
#include "engine/session_table.h"
#include "engine/win32/app_resources.h"
#include "shared/features.h"
#include "shared/system_settings.h"
#include "shared/text.h"
#include "terminal/ui/message_pump.h"
#include "terminal/ui/messages.h"
#include "terminal/ui/session_windows.h"
#include "terminal/window/start_queue.h"
#include "tests/terminal/window/test_program.h"

namespace vantro {

namespace {

using namespace std::chrono_literals;

// Tells when its session is freed, since the session owns it.
struct FreeProbe {
    static inline bool freed = false;
    ~FreeProbe() { freed = true; }
};

class SessionWindowTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(test::PrepareProgram()); }

    void SetUp() override { EndStartQueue(); }

    void TearDown() override {
        for (Session* session : AllSessions()) {
            if (HWND window = WindowOf(*session)) DestroyWindow(window);
        }
        FreeClosedSessions();
        MSG message;
        while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    // The connect that the start posts is taken back: these tests play no host.
    static Session& StartedSession(std::string_view host) {
        Session* session = NewSessionControlBlock();
        EXPECT_NE(session, nullptr);
        session->profile.gatewayName = std::string(host);
        EXPECT_TRUE(StartNewSession(*session));
        EXPECT_TRUE(Pending(WindowOf(*session), UM_CONNECT));
        return *session;
    }

    static bool Pending(HWND window, UINT message, WPARAM* wParam = nullptr) {
        MSG found;
        if (!PeekMessage(&found, window, message, message, PM_REMOVE)) return false;
        if (wParam) *wParam = found.wParam;
        return true;
    }

    static void Connect(Session& session) {
        session.block().identity.connectionNumber = session.number() + 1;
    }
};

TEST_F(SessionWindowTest, StartingASessionTakesTheBlockAndPostsTheConnectToItsWindow) {
    Session& session = StartedSession("mainframe.example, 2023");
    HWND window = WindowOf(session);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(SessionFromWindow(window), &session);
    EXPECT_EQ(GetWindowLong(window, 0), session.number());
    EXPECT_TRUE(session.block().header.taken);
    EXPECT_EQ(FieldText(session.block().identity.hostList), "MAINFRAME.EXAMPLE, 2023");
}

TEST_F(SessionWindowTest, TheFirstHostDataIsAnnouncedToOtherPrograms) {
    Session& session = StartedSession("mainframe");
    AnnounceFirstHostData(session);
    EXPECT_NE(GlobalFindAtom("VANTRO-INSTALLED"), 0);
    WPARAM slot = 99;
    EXPECT_TRUE(Pending(WindowOf(session), Registered().sessionStart, &slot));
    EXPECT_EQ(slot, WPARAM(session.number()));
}

TEST_F(SessionWindowTest, ASessionClosedUnderAWaitingRoutineIsFreedOnlyOnceTheStackHasUnwound) {
    Session& session = StartedSession("mainframe");
    HWND window = WindowOf(session);
    session.state<FreeProbe>();
    FreeProbe::freed = false;

    PostMessage(window, WM_CLOSE, ToInt(CloseReason::User), 0);
    WaitUntil([&] { return !IsWindow(window); }, 2s);

    // The waiting routine may still read its session, which no longer has a window or a slot.
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(session.isClosed());
    EXPECT_EQ(WindowOf(session), nullptr);
    EXPECT_EQ(SessionAt(session.number()), nullptr);
    EXPECT_FALSE(FreeProbe::freed);

    // The last session closed, so the program ends.
    EXPECT_TRUE(Pending(nullptr, WM_QUIT));

    FreeClosedSessions();
    EXPECT_TRUE(FreeProbe::freed);
}

TEST_F(SessionWindowTest, ClosingOneOfTwoSessionsActivatesTheOtherAndTheProgramGoesOn) {
    Session& first = StartedSession("one");
    Session& second = StartedSession("two");
    HWND firstWindow = WindowOf(first);
    SetMainWindow(WindowOf(second));

    SendMessage(WindowOf(second), WM_CLOSE, ToInt(CloseReason::User), 0);
    EXPECT_TRUE(second.isClosed());
    EXPECT_EQ(MainWindow(), firstWindow);
    EXPECT_TRUE(IsWindow(firstWindow));
    EXPECT_FALSE(Pending(nullptr, WM_QUIT));
}

TEST_F(SessionWindowTest, AHostDisconnectKeepsTheWindowOrOffersANewSessionAsTheProfileSays) {
    Session& session = StartedSession("mainframe");
    HWND window = WindowOf(session);
    StoreText(session.block().identity.hostAddress, "192.0.2.1");

    session.profile.onDisconnect = DisconnectAction::KeepWindow;
    SendMessage(window, WM_CLOSE, ToInt(CloseReason::Host), 0);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(FieldText(session.block().identity.hostAddress), "");

    session.profile.onDisconnect = DisconnectAction::OfferNewSession;
    SendMessage(window, WM_CLOSE, ToInt(CloseReason::Host), 0);
    WPARAM command = 0;
    EXPECT_TRUE(Pending(window, WM_COMMAND, &command));
    EXPECT_EQ(command, WPARAM(MenuCommandId::NewSession));
    EXPECT_TRUE(IsWindow(window));

    SendMessage(window, WM_CLOSE, ToInt(CloseReason::DisconnectOnly), 0);
    EXPECT_TRUE(IsWindow(window));
}

TEST_F(SessionWindowTest, QueuedProfilesStartOneAfterAnotherInTheWindowOfOneThatDidNotConnect) {
    Session& session = StartedSession("mainframe");
    HWND window = WindowOf(session);
    const std::vector<std::string> names = {"first", "second"};
    const std::vector<SessionStartRecord> records = MakeStartRecords(names, {.host = "mainframe,2023"}, 26);
    GlobalBlock block = StartRecordBlock(records);
    ASSERT_TRUE(block);
    // Taking a block starts the queue again; its first record starts at once.
    SendMessage(window, UM_STARTSESSIONS, reinterpret_cast<WPARAM>(block.release()), 0);
    ASSERT_TRUE(StartQueueRunning());
    EXPECT_EQ(session.profile.name, "FIRST");
    EXPECT_EQ(session.profile.gatewayName, "MAINFRAME");
    EXPECT_EQ(session.profile.ipPort, 2023);

    // The first one's connect fails: its window stays for the next start.
    SendMessage(window, WM_CLOSE, ToInt(CloseReason::Host), 0);
    EXPECT_TRUE(IsWindow(window));
    ASSERT_TRUE(Pending(window, UM_STARTSESSIONS));
    SendMessage(window, UM_STARTSESSIONS, 0, 0);
    EXPECT_EQ(session.profile.name, "SECOND");
    EXPECT_EQ(WindowOf(session), window);
    EXPECT_EQ(AllSessions().size(), 1u);

    // The queue is worked off: the sessions that did not connect are closed, once.
    SendMessage(window, UM_STARTSESSIONS, 0, 0);
    EXPECT_FALSE(StartQueueRunning());
    WPARAM reason = 99;
    EXPECT_TRUE(Pending(window, WM_CLOSE, &reason));
    EXPECT_EQ(reason, WPARAM(CloseReason::User));
    SendMessage(window, UM_STARTSESSIONS, 0, 0);
    EXPECT_FALSE(Pending(window, WM_CLOSE));
}

TEST_F(SessionWindowTest, TheMenuLeavesOutHiddenFeaturesAndGreysDisabledOnes) {
    Restrictions& restrictions = CurrentRestrictions();
    restrictions.hidden.set(ToInt(Feature::Copy));
    restrictions.disabled.set(ToInt(Feature::Paste));
    restrictions.disabled.set(ToInt(Feature::EndSessions));
    Session& session = StartedSession("mainframe");
    HWND window = WindowOf(session);
    restrictions = {};

    HMENU menu = GetMenu(window);
    ASSERT_NE(menu, nullptr);
    const auto state = [&](MenuCommandId command) {
        return GetMenuState(menu, ToInt(command), MF_BYCOMMAND);
    };
    EXPECT_EQ(state(MenuCommandId::Copy), UINT(-1));
    EXPECT_TRUE(state(MenuCommandId::Paste) & MF_GRAYED);
    EXPECT_FALSE(state(MenuCommandId::Cut) & MF_GRAYED);
    EXPECT_TRUE(GetMenuState(GetSystemMenu(window, FALSE), SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED);

    // What the menu shows follows the connection each time it opens.
    SendMessage(window, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    EXPECT_TRUE(state(MenuCommandId::Disconnect) & MF_GRAYED);
    EXPECT_FALSE(state(MenuCommandId::Connect) & MF_GRAYED);
    Connect(session);
    SendMessage(window, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    EXPECT_FALSE(state(MenuCommandId::Disconnect) & MF_GRAYED);
    EXPECT_TRUE(state(MenuCommandId::Connect) & MF_GRAYED);
}

TEST_F(SessionWindowTest, CommandsBeepAndDoNothingWhileTheSessionConnects) {
    Session& session = StartedSession("mainframe");
    HWND window = WindowOf(session);
    Connect(session);
    session.screen().connecting = 1;
    SendMessage(window, WM_COMMAND, ToInt(MenuCommandId::Disconnect), 0);
    EXPECT_FALSE(Pending(window, WM_CLOSE));

    session.screen().connecting = 0;
    SendMessage(window, WM_COMMAND, ToInt(MenuCommandId::Disconnect), 0);
    WPARAM reason = 0;
    EXPECT_TRUE(Pending(window, WM_CLOSE, &reason));
    EXPECT_EQ(reason, WPARAM(CloseReason::DisconnectOnly));
}

TEST_F(SessionWindowTest, ThePointerIsTheHandWhileADialogPicksACellOfTheScreen) {
    Session& session = StartedSession("mainframe");
    HWND window = WindowOf(session);
    const LPARAM overClient = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
    const HCURSOR hand = LoadedResources().handCursor;
    ASSERT_NE(hand, nullptr);
    SetCursor(nullptr);
    SendMessage(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), overClient);
    EXPECT_NE(GetCursor(), hand);

    HWND page = CreateWindow("STATIC", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    SetScreenPickTarget(session, page);
    EXPECT_TRUE(SendMessage(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), overClient));
    EXPECT_EQ(GetCursor(), hand);
    SetScreenPickTarget(session, nullptr);
    DestroyWindow(page);
}

}  // namespace
}  // namespace vantro
