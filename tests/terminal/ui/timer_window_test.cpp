#include "terminal/ui/timer_window.h"

#include <gmock/gmock.h>

#include "engine/session_table.h"
#include "shared/win32/handles.h"
#include "terminal/ui/messages.h"

namespace vantro {
namespace {

class TimerWindow : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(RegisterTimerWindowClass(GetModuleHandle(nullptr)));
        ASSERT_TRUE(CreateTimerWindow(GetModuleHandle(nullptr)));
    }
    void TearDown() override {
        for (Session* session : AllSessions()) FreeSessionControlBlock(*session);
        FreeClosedSessions();
        for (HWND window : windows_) DestroyWindow(window);
        DestroyTimerWindow();
        UnregisterTimerWindowClass(GetModuleHandle(nullptr));
    }

    Session& StartSession(char letter, bool withWindow) {
        Session& session = *NewSessionControlBlock();
        session.block().header.taken = true;
        session.block().identity.shortName[0] = letter;
        if (withWindow) {
            windows_.push_back(CreateWindow("STATIC", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr));
            session.block().header.window = ToHandle32(windows_.back());
        }
        return session;
    }

    LRESULT Ask(UINT message, WPARAM wParam = 0) {
        return SendMessage(vantro::TimerWindow(), message, wParam, 0);
    }

private:
    std::vector<HWND> windows_;
};

TEST_F(TimerWindow, AnswersPingsAndFindsSessionsByLetter) {
    char title[64] = {};
    GetWindowText(vantro::TimerWindow(), title, sizeof title);
    EXPECT_STREQ(title, "GRANITE TIMING WINDOW");
    EXPECT_FALSE(IsWindowVisible(vantro::TimerWindow()));
    EXPECT_EQ(Ask(UM_PING), 1);

    EXPECT_EQ(Ask(UM_SESSIONFROMLETTER, 0x141), -1);
    StartSession('A', false);
    const Session& shown = StartSession('A', true);
    const Session& other = StartSession('B', true);
    // Only the low byte of wParam is the letter, and a session without a window does not count.
    EXPECT_EQ(Ask(UM_SESSIONFROMLETTER, 0x141), shown.number());
    EXPECT_EQ(Ask(UM_SESSIONFROMLETTER, 'B'), other.number());
    EXPECT_EQ(Ask(UM_SESSIONFROMLETTER, 'C'), -1);
    EXPECT_EQ(Ask(UM_SETHLLAPICALLBACK), 0);
}

TEST(InstalledAtom, IsAddedOnceAndDeletedAtTheEnd) {
    EXPECT_EQ(GlobalFindAtom("VANTRO-INSTALLED"), 0);
    AddInstalledAtom();
    AddInstalledAtom();
    EXPECT_NE(GlobalFindAtom("VANTRO-INSTALLED"), 0);
    DeleteInstalledAtom();
    EXPECT_EQ(GlobalFindAtom("VANTRO-INSTALLED"), 0);
}

}  // namespace
}  // namespace vantro
