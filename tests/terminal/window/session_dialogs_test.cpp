#include "terminal/window/session_dialogs.h"

#include <gmock/gmock.h>

#include <deque>
#include <functional>

#include "engine/frontend.h"
#include "engine/session_table.h"
#include "language/ids/session_dialogs.h"
#include "shared/system_settings.h"
#include "terminal/ui/language.h"
#include "terminal/ui/messages.h"
#include "terminal/ui/session_windows.h"
#include "terminal/window/new_session_dialog.h"
#include "terminal/window/session_window.h"
#include "terminal/window/start_queue.h"
#include "tests/terminal/window/test_program.h"

namespace vantro {
namespace {

// What to do with the next dialog of that title once it shows. The steps run inside its modal loop.
struct DialogStep {
    const char* title;
    std::function<void(HWND)> action;
};

std::deque<DialogStep> steps;

void CALLBACK RunNextStep(HWND, UINT, UINT_PTR timer, DWORD) {
    if (steps.empty()) return;
    HWND dialog = FindWindow("#32770", steps.front().title);
    if (!dialog) return;
    const DialogStep step = steps.front();
    steps.pop_front();
    step.action(dialog);
    if (steps.empty()) KillTimer(nullptr, timer);
}

void Expect(std::vector<DialogStep> next) {
    steps.assign(next.begin(), next.end());
    SetTimer(nullptr, 0, 20, RunNextStep);
}

void SetText(HWND dialog, int id, const char* text) {
    SetDlgItemText(dialog, id, text);
}

void Press(HWND dialog, int id) {
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

class SessionDialogTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(test::PrepareProgram()); }

    void TearDown() override {
        EXPECT_TRUE(steps.empty()) << "a dialog did not show: " << steps.front().title;
        steps.clear();
        for (Session* session : AllSessions()) {
            if (HWND window = WindowOf(*session)) DestroyWindow(window);
        }
        FreeClosedSessions();
        MSG message;
        while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
};

TEST_F(SessionDialogTest, ThePasswordIsKeptOnOkOnlyAndCutToItsField) {
    Session& session = *NewSessionControlBlock();
    session.profile.password = "old";
    Expect({{"Password", [](HWND dialog) {
                 SetText(dialog, IDC_PASSWORD_TEXT, "typed");
                 Press(dialog, IDCANCEL);
             }}});
    PromptPassword(session);
    EXPECT_EQ(session.profile.password, "old");

    Expect({{"Password", [](HWND dialog) {
                 SetText(dialog, IDC_PASSWORD_TEXT, "0123456789012345678901234567890123456789");
                 Press(dialog, IDOK);
             }}});
    PromptPassword(session);
    EXPECT_EQ(session.profile.password, "0123456789012345678901234567890");
}

TEST_F(SessionDialogTest, ClosingASessionIsConfirmed) {
    Expect({{"Close Session", [](HWND dialog) { Press(dialog, IDOK); }}});
    EXPECT_TRUE(ConfirmCloseSession(nullptr));
    Expect({{"Close Session", [](HWND dialog) { Press(dialog, IDCANCEL); }}});
    EXPECT_FALSE(ConfirmCloseSession(nullptr));
}

TEST_F(SessionDialogTest, TheNewSessionDialogStartsThePreselectedTypeAgainstTheTypedHost) {
    Session& over = *NewSessionControlBlock();
    ASSERT_TRUE(CreateSessionWindow(over, SW_HIDE, false));
    over.block().header.taken = 1;

    int models = 0;
    bool complained = false;
    Expect({
        {"New Session",
         [&](HWND dialog) {
             EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_NEW_SESSION_TYPE3), BST_CHECKED);
             models = static_cast<int>(SendDlgItemMessage(dialog, IDC_NEW_SESSION_MODELS, CB_GETCOUNT, 0, 0));
             SetText(dialog, IDC_NEW_SESSION_HOST, "  ");
             PostMessage(dialog, WM_COMMAND, IDOK, 0);
         }},
        // No host: the dialog says so and stays.
        {"Vantro",
         [&](HWND box) {
             complained = true;
             PostMessage(box, WM_COMMAND, IDOK, 0);
         }},
        {"New Session",
         [](HWND dialog) {
             SetText(dialog, IDC_NEW_SESSION_HOST, "midrange.example:992");
             SendDlgItemMessage(dialog, IDC_NEW_SESSION_MODELS, CB_SETCURSEL, 1, 0);
             PostMessage(dialog, WM_COMMAND, IDOK, 0);
         }},
    });
    RunNewSessionDialog(over, SessionType::Terminal5250);

    EXPECT_EQ(models, 2);
    EXPECT_TRUE(complained);
    EXPECT_FALSE(StartQueueRunning());
    Session* started = SessionAt(1);
    ASSERT_NE(started, nullptr);
    EXPECT_TRUE(started->block().header.taken);
    EXPECT_EQ(started->type(), SessionType::Terminal5250);
    EXPECT_EQ(started->profile.gatewayName, "MIDRANGE.EXAMPLE");
    EXPECT_EQ(started->profile.ipPort, 992);
    EXPECT_EQ(started->profile.model, 5);
    MSG connect;
    EXPECT_TRUE(PeekMessage(&connect, WindowOf(*started), UM_CONNECT, UM_CONNECT, PM_REMOVE));
}

TEST_F(SessionDialogTest, CancellingTheNewSessionDialogFreesTheBlockWhenOtherSessionsRemain) {
    Session& over = *NewSessionControlBlock();
    ASSERT_TRUE(CreateSessionWindow(over, SW_HIDE, false));
    over.block().header.taken = 1;
    Expect({{"New Session", [](HWND dialog) { Press(dialog, IDCANCEL); }}});
    RunNewSessionDialog(over, std::nullopt);
    EXPECT_EQ(AllSessions().size(), 1u);
    EXPECT_TRUE(IsWindow(WindowOf(over)));
}

}  // namespace
}  // namespace vantro
