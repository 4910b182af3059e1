#include <windows.h>

#include <gmock/gmock.h>

#include <chrono>

#include "engine/session_table.h"
#include "engine/win32/app_resources.h"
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

}  // namespace
}  // namespace vantro
