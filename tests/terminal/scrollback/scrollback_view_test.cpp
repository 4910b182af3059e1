#include "terminal/scrollback/scrollback_view.h"

#include <windows.h>

#include <commdlg.h>
#include <dlgs.h>
#include <gmock/gmock.h>

#include "engine/session_table.h"
#include "engine/vt/vt_parser.h"
#include "engine/vt/vt_scrollback.h"
#include "engine/vt/vt_terminal.h"
#include "engine/win32/app_resources.h"
#include "shared/system_settings.h"
#include "terminal/scrollback/scrollback_find.h"
#include "terminal/ui/language.h"
#include "terminal/ui/messages.h"
#include "terminal/ui/session_windows.h"
#include "terminal/window/session_window.h"

namespace vantro {
namespace {

using F = FunctionCode;

class ScrollbackView : public testing::Test {
protected:
    static void SetUpTestSuite() {
        WritePrivateProfileString(kSystemSection, "NLS", "..\\dist\\ENGLISH", "VANTRO.INI");
        static const bool prepared = LoadNlsLibrary() && RegisterAppResources(GetModuleHandle(nullptr));
        ASSERT_TRUE(prepared);
    }

    void SetUp() override {
        Session* made = NewSessionControlBlock();
        ASSERT_NE(made, nullptr);
        made->profile.type = SessionType::TerminalTelnet;
        made->profile.gatewayName = "unix.example";
        ASSERT_TRUE(StartNewSession(*made));
        session = made;
        VtStartSession(*session);
    }

    void TearDown() override {
        for (Session* each : AllSessions()) {
            if (HWND window = WindowOf(*each)) DestroyWindow(window);
        }
        FreeClosedSessions();
        MSG message;
        while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    // Lines "L1" to "Ln"; with 24 rows the first n - 23 of them scroll off.
    void WriteLines(int count) {
        std::string bytes;
        for (int line = 1; line <= count; ++line) bytes += "L" + std::to_string(line) + "\r\n";
        VtDriveParser(*session, AsBytes(bytes));
    }

    int Offset() { return VtScrollbackOf(*session).viewOffset; }
    bool Shown() { return session->block().vt.scrollbackShown != 0; }
    HWND Window() { return WindowOf(*session); }

    Session* session = nullptr;
};

TEST_F(ScrollbackView, TheViewOpensOnlyOverSavedLines) {
    SetScrollbackView(*session, true);
    EXPECT_FALSE(Shown()) << "nothing saved yet";
    WriteLines(30);
    session->profile.scrollbackSize = 0;
    SetScrollbackView(*session, true);
    EXPECT_FALSE(Shown()) << "a size of 0 has no view";
    session->profile.scrollbackSize = 100;
    ASSERT_TRUE(RunScrollbackFunction(*session, F::ToggleScrollback));
    EXPECT_TRUE(Shown());
    EXPECT_EQ(GetScrollPos(Window(), SB_VERT), 7);
    EXPECT_TRUE(RunScrollbackFunction(*session, F::ToggleScrollback));
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(RunScrollbackFunction(*session, F::Enter));
}

TEST_F(ScrollbackView, KeysFunctionsAndTheScrollBarMoveTheViewWithinTheSavedLines) {
    WriteLines(30);  // seven lines saved
    SetScrollbackView(*session, true);
    struct Step {
        int key;
        int offset;
    };
    const Step steps[] = {{VK_UP, 1},   {VK_UP, 2}, {VK_DOWN, 1}, {VK_PRIOR, 7}, {VK_NEXT, 0},
                          {VK_HOME, 7}, {VK_UP, 7}, {VK_END, 0},  {VK_DOWN, 0}};
    for (const Step& step : steps) {
        SendMessage(Window(), WM_KEYDOWN, step.key, 0);
        EXPECT_EQ(Offset(), step.offset) << step.key;
    }
    EXPECT_FALSE(ScrollbackViewKey(*session, 'A'));
    SendMessage(Window(), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 3), 0);
    EXPECT_EQ(Offset(), 4);
    EXPECT_EQ(GetScrollPos(Window(), SB_VERT), 3);
    SendMessage(Window(), WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(Offset(), 3);
}

TEST_F(ScrollbackView, FindBringsTheLineFoundToTheTopOfTheView) {
    VtDriveParser(*session, AsBytes("the first line\r\n"));
    WriteLines(30);  // the first line and L1 to L7 saved
    ShowScrollbackFind(*session);
    EXPECT_EQ(FindWindow(nullptr, "Find in Scrollback"), nullptr) << "only over an open view";
    SetScrollbackView(*session, true);
    ShowScrollbackFind(*session);
    HWND dialog = FindWindow(nullptr, "Find in Scrollback");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, chx1))) << "no whole-word box";
    SetDlgItemText(dialog, edt1, "FIRST");
    CheckRadioButton(dialog, rad1, rad2, rad1);
    SendMessage(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(Offset(), 8) << "the line searched up to is the first one shown";
    SendMessage(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(Offset(), 8) << "nothing older holds it";
    SetDlgItemText(dialog, edt1, "L3");
    CheckRadioButton(dialog, rad1, rad2, rad2);
    SendMessage(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(Offset(), 5);
    SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(IsWindow(dialog));
}

}  // namespace
}  // namespace vantro
