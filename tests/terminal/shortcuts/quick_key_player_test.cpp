#include <windows.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>

#include "engine/session_table.h"
#include "engine/translation.h"
#include "engine/win32/app_resources.h"
#include "shared/hotspots.h"
#include "shared/quick_keys.h"
#include "shared/system_settings.h"
#include "terminal/shortcuts/shortcuts.h"
#include "terminal/ui/language.h"
#include "terminal/ui/message_pump.h"
#include "terminal/ui/messages.h"
#include "terminal/ui/session_windows.h"
#include "terminal/window/session_window.h"

namespace vantro {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class QuickKeyPlayerTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        WritePrivateProfileString(kSystemSection, "NLS", "..\\dist\\ENGLISH", "VANTRO.INI");
        ASSERT_TRUE(LoadNlsLibrary());
        ASSERT_TRUE(RegisterAppResources(GetModuleHandle(nullptr)));
    }

    void SetUp() override {
        session_ = NewSessionControlBlock();
        ASSERT_NE(session_, nullptr);
        ASSERT_TRUE(CreateSessionWindow(*session_, SW_HIDE, true));
        ProgramQuickKeys(session_->type()).clear();
    }

    void TearDown() override {
        if (HWND window = WindowOf(*session_)) DestroyWindow(window);
        FreeClosedSessions();
        MSG message;
        while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    FunctionCode define(std::string_view name, std::string_view source) {
        EXPECT_EQ(ProgramQuickKeys(session_->type()).compile(name, source), CompileResult::Compiled);
        return ProgramQuickKeyNames().find(name);
    }

    Session* session_ = nullptr;
};

TEST_F(QuickKeyPlayerTest, PauseWaitsAndQueuesTheKeysTypedMeanwhile) {
    const FunctionCode code = define("pauses", "Pause");
    const Clock::time_point start = Clock::now();
    const KeyResult result = PlayQuickKey(*session_, code);
    EXPECT_EQ(result, KeyResult::Done);
    EXPECT_GE(Clock::now() - start, 540ms);
    EXPECT_EQ(session_->block().typeAhead.waiting, 0);  // the queueing flag is given back
}

TEST_F(QuickKeyPlayerTest, AnAbortedWaitEndsThePlayback) {
    const FunctionCode code = define("long", "Pause Pause Pause Pause Pause Pause");
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR, DWORD) { AbortWaits(); });
    const Clock::time_point start = Clock::now();
    PlayQuickKey(*session_, code);
    KillTimer(nullptr, timer);
    EXPECT_LT(Clock::now() - start, 1000ms);
}

TEST_F(QuickKeyPlayerTest, UnknownCodesAndDeletedDefinitionsPlayNothing) {
    const FunctionCode code = define("gone", "Pause");
    ProgramQuickKeys(session_->type()).remove("gone");
    const Clock::time_point start = Clock::now();
    PlayQuickKey(*session_, code);
    PlayQuickKey(*session_, static_cast<FunctionCode>(-4000));
    EXPECT_LT(Clock::now() - start, 200ms);
}

TEST_F(QuickKeyPlayerTest, TheAutoStartQuickKeyIsPostedOnce) {
    const FunctionCode code = define("signon", "Enter");
    session_->profile.autoStartQuickKey = "signon";
    AnnounceFirstHostData(*session_);
    EXPECT_TRUE(session_->screen().autoQuickKeyDone);
    MSG message;
    ASSERT_TRUE(PeekMessage(&message, WindowOf(*session_), UM_RUNFUNCTION, UM_RUNFUNCTION, PM_REMOVE));
    EXPECT_EQ(static_cast<FunctionCode>(message.wParam), code);
    EXPECT_EQ(message.lParam, 1);

    AnnounceFirstHostData(*session_);
    EXPECT_FALSE(PeekMessage(&message, WindowOf(*session_), UM_RUNFUNCTION, UM_RUNFUNCTION, PM_REMOVE));
}

TEST_F(QuickKeyPlayerTest, AClickOnAHotspotRunsItsFunction) {
    Session& session = *session_;
    ScbScreenState& screen = session.screen();
    screen.rows = 24;
    screen.columns = 80;
    screen.size = 24 * 80;
    session.block().options.blockMode = 1;
    // A made-up code page that moves every character but keeps the blank at 0x40, so that a plane read
    // as ASCII would find nothing.
    session.profile.privateTranslateTables = true;
    TranslateTable& translate = session.profile.privateTable;
    for (int c = 0; c < 256; ++c) translate.toEbcdic[c] = static_cast<Byte>(c ^ 0x80);
    std::swap(translate.toEbcdic[' '], translate.toEbcdic[0xC0]);
    for (int c = 0; c < 256; ++c) translate.toAscii[translate.toEbcdic[c]] = static_cast<Byte>(c);
    WindowMetrics& cell = session.block().windowInfo.current.live;
    cell.cellWidth = 8;
    cell.cellHeight = 16;
    const std::string_view text = "Cross=ON";
    const int at = 2 * 80 + 10;
    std::fill_n(session.planes().characters.begin() + 2 * 80, 80, AsciiToEbcdic(session, ' '));
    for (std::size_t i = 0; i < text.size(); ++i)
        session.planes().characters[at + i] = AsciiToEbcdic(session, static_cast<Byte>(text[i]));
    HotspotTable& table = ProgramHotspots(session.type());
    table.set("cross", FunctionCode::ToggleCrossHairCursor);

    const Flag before = session.block().mouse.crosshair;
    EXPECT_TRUE(ClickHotspot(session, 13 * 8 + 3, 2 * 16 + 5));  // on the "s"
    EXPECT_NE(session.block().mouse.crosshair, before);
    EXPECT_FALSE(ClickHotspot(session, 16 * 8, 2 * 16));   // "ON" is no hotspot
    EXPECT_FALSE(ClickHotspot(session, 79 * 8, 30 * 16));  // below the screen
    EXPECT_NE(session.block().mouse.crosshair, before);
    table.clear();
}

}  // namespace
}  // namespace vantro
