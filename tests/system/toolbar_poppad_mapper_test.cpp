// The toolbar, the poppads and the keyboard mapper on the real program against the practice host: each
// sends its key to the host, and what their dialogs save is there after the program starts again.
#include <gmock/gmock.h>

#include <cstddef>
#include <optional>

#include "language/ids/options.h"
#include "language/ids/shortcuts.h"
#include "language/ids/toolbar.h"
#include "shared/function_code.h"
#include "shared/menu_command_id.h"
#include "shared/session_control_block.h"
#include "shared/toolbar_layout.h"
#include "tests/support/test_data.h"
#include "tests/system/harness/harness.h"
#include "tests/system/practice_host/practice_server.h"

namespace vantro::system_test {
namespace {

constexpr char kSessionClass[] = "TN3270 and TN5250 Application";
// Windows gives its standard dialogs this one class, so the tests tell the dialogs apart by title.
constexpr char kDialogClass[] = "#32770";
constexpr int kColumns = 80;
constexpr int kToolbarId = 321;
// Rows are counted from 0 here, so 20 is the 21st line of the screen.
constexpr int kMessageRow = 20;
// The host's answer to the PA keys sent below. An Enter on the untouched sign-on form brings
// kNoUserid instead, so the text on the message row shows which kind of key arrived.
constexpr char kNothingHere[] = "That key does nothing here.";
constexpr char kNoUserid[] = "Type a userid.";

// Cuts one row out of the plane in the shared block and turns its EBCDIC into text. The row starts
// at row * 80 bytes into the plane, so row 6 starts at byte 480. This holds while the session has
// an 80-column screen.
std::string RowText(const SharedSessionBlock& block, int row) {
    const std::size_t plane = offsetof(SessionControlBlock, planeArea);
    return test::FromEbcdic(block.bytesAt(plane + static_cast<std::size_t>(row) * kColumns, kColumns));
}

// An absent key and a key with no value both come back as "", so a comparison with "" cannot tell
// them apart. Text beyond 511 characters is cut.
std::string IniText(const std::string& file, const char* section, const char* key) {
    char text[512] = {};
    GetPrivateProfileString(section, key, "", text, sizeof text, file.c_str());
    return text;
}

// The items of a list box of another process, which Windows copies across in their wide form.
std::vector<std::string> ListItems(HWND list) {
    std::vector<std::string> items;
    // A failed count is LB_ERR, which is -1, so the loop is skipped and the result is an empty
    // list.
    const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t wide[256] = {};
        SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(wide));
        char text[256] = {};
        WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
        items.emplace_back(text);
    }
    return items;
}

// Builds the WM_COMMAND that a control sends its parent: the id in the low word, the notification
// in the high word and the control's handle as lParam. Setting a selection by message raises no
// such notification, so the tests add it. It is posted, so the dialog may not have acted on it yet
// when this returns.
void Notify(HWND dialog, int id, int notification) {
    PostMessage(dialog, WM_COMMAND, MAKEWPARAM(id, notification),
                reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// SetWindowText cannot change a control of another process, but Windows carries the text of a sent
// WM_SETTEXT across. As the message is sent and not posted, the text is in place before a button
// is clicked next.
void SetControlText(HWND dialog, int id, const char* text) {
    SendMessage(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

// Chooses the entry of the picker's group combo and then the function in its list.
bool PickFunction(HWND dialog, int group, std::string_view name) {
    // The group is the position in the combo, counted from 0. Group 1 holds the host keys used
    // here, such as Enter, Pa1 and Pf1.
    SendMessage(GetDlgItem(dialog, IDC_PICK_GROUP), CB_SETCURSEL, group, 0);
    Notify(dialog, IDC_PICK_GROUP, CBN_SELCHANGE);
    HWND list = GetDlgItem(dialog, IDC_PICK_LIST);
    int index = -1;
    if (!WaitFor(
            [&] {
                // The posted group change fills the list at some later moment, so the items are
                // read afresh on each try. The name must match a whole item. The index of the last
                // try is what LB_SETCURSEL uses below.
                const std::vector<std::string> items = ListItems(list);
                const auto found = std::find(items.begin(), items.end(), name);
                index = found == items.end() ? -1 : static_cast<int>(found - items.begin());
                return index >= 0;
            },
            "the function in the picker"))
        return false;
    SendMessage(list, LB_SETCURSEL, index, 0);
    Notify(dialog, IDC_PICK_LIST, LBN_SELCHANGE);
    return true;
}

// The client x of the middle of a button of the built-in 3270 toolbar.
int ButtonCenter(FunctionCode command) {
    constexpr int kButtonWidth = 24;
    constexpr int kSeparatorWidth = 8;
    int x = 8;
    for (const ToolbarButton& button : DefaultToolbarLayout(SessionType::Terminal3270)) {
        if (button.isSeparator()) {
            x += kSeparatorWidth;
        } else if (button.command == command) {
            return x + kButtonWidth / 2;
        } else {
            // Neighbouring buttons overlap by one pixel, so a button moves the position on by 23
            // and not by 24.
            x += kButtonWidth - 1;
        }
    }
    return -1;
}

// Puts the pointer on the button and presses it there. The button messages go straight to the toolbar, so
// that no activation of the window can take the click.
void PressToolbarButton(HWND toolbar, FunctionCode command) {
    // 14 is the middle of the small toolbar, which is 29 high.
    const LPARAM at = MAKELPARAM(ButtonCenter(command), 14);
    POINT screen{ButtonCenter(command), 14};
    ClientToScreen(toolbar, &screen);
    SetForegroundWindow(GetParent(toolbar));
    // The real pointer goes there as well as the posted messages, so that it rests over the button
    // when the press is done. The name bubble waited for in the toolbar test depends on that.
    SetCursorPos(screen.x, screen.y);
    PostMessage(toolbar, WM_MOUSEMOVE, 0, at);
    PostMessage(toolbar, WM_LBUTTONDOWN, MK_LBUTTON, at);
    // The button is no longer down when this message is formed, so its key flags are 0, unlike
    // those of the press.
    PostMessage(toolbar, WM_LBUTTONUP, 0, at);
    PostMessage(toolbar, WM_MOUSEMOVE, 0, at);
}

// A run of the program against the practice host with the settings file that the test keeps.
class PracticeRun {
public:
    // A constructor cannot report failure through ASSERT, so a window that does not appear leaves
    // window_ null, and waitForSignOn() then returns false. The server must already be serving and
    // must outlive the run.
    explicit PracticeRun(test::PracticeServer& server) {
        program_.emplace(DistPath("VANTRO32.EXE"), "127.0.0.1 " + std::to_string(server.port()));
        window_ = program_->waitForWindow(kSessionClass);
    }

    // Call this first in a run and assert it: it is the one place that waits for the shared block
    // to open, and row(), waitForMessage() and toolbarHeight() read that block. The steps stop at
    // the first failure. The text alone is not enough, because the keyboard may still be locked
    // when the form shows.
    bool waitForSignOn() {
        return window_ && block_.waitUntilOpen() &&
               WaitFor([&] { return RowText(block_, 6).find("Userid") != std::string::npos; },
                       "the sign-on screen") &&
               WaitFor(
                   [&] { return block_.int32At(offsetof(SessionControlBlock, screen.keyboardLock)) == 0; },
                   "a free keyboard");
    }

    // Looks for the text anywhere in the row and passes at once if an earlier answer with the same
    // text is still there. A test that expects the same answer twice must see the row cleared in
    // between.
    bool waitForMessage(std::string_view text) {
        return WaitFor([&] { return RowText(block_, kMessageRow).find(text) != std::string::npos; },
                       "the host's answer");
    }

    // A menu choice arrives as WM_COMMAND with a zero high word and no control handle. Posting it
    // keeps the test running while the command has a modal dialog open, where a sent message would
    // not return until the dialog closed.
    void command(int id) const { PostMessage(window_, WM_COMMAND, id, 0); }
    std::string row(int row) const { return RowText(block_, row); }

    // Closes the window as the user does; the program then writes its settings and ends.
    bool close() {
        // WM_CLOSE is posted, so what the program saves on its way out can be checked once
        // waitForExit() has seen the end of it. The result says that the program ended, not with
        // which exit code.
        PostMessage(window_, WM_CLOSE, 0, 0);
        return program_->waitForExit().has_value();
    }

    Program& program() { return *program_; }
    HWND window() const { return window_; }
    // The height as the program publishes it in the shared block: 29 for the small toolbar, 37 for
    // the large one and 0 when it is hidden.
    int toolbarHeight() const { return block_.int32At(offsetof(SessionControlBlock, toolbar.height)); }

private:
    // Members are destroyed in reverse order, so block_ is let go before program_.
    std::optional<Program> program_;
    HWND window_ = nullptr;
    SharedSessionBlock block_{0};
};

// googletest makes a new fixture for each test, so each starts from the settings written here. Two
// runs inside one test share the file, which is how the tests see what a restart keeps. The server
// answers from the background, so the tests need not pump the host themselves, and it outlives the
// runs, which are locals of the test body.
class Everyday : public testing::Test {
protected:
    Everyday()
        : settings_(WriteSettingsFile("[System.Settings]\nSkip Intro Dialog=On\nLarge Toolbar=Off\n")) {
        server_.serveInBackground();
    }

    std::string settings_;
    test::PracticeServer server_;
};

TEST_F(Everyday, ToolbarButtonsSendTheirKeysAndNameThemselves) {
    PracticeRun run(server_);
    ASSERT_TRUE(run.waitForSignOn());
    EXPECT_EQ(run.toolbarHeight(), 29);
    HWND toolbar = FindControl(run.window(), kToolbarId);
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(ClassName(toolbar), "GRANITETB");

    PressToolbarButton(toolbar, FunctionCode::Pa1);
    EXPECT_TRUE(run.waitForMessage(kNothingHere));
    // The pointer rests on the button, so its name comes up.
    EXPECT_TRUE(WaitFor(
        [&] {
            // The bubble is looked up again on each try because it may not exist yet, and the null
            // check comes before the handle is used.
            HWND bubble = FindControl(run.window(), "GRANITETT");
            return bubble && IsWindowVisible(bubble) && WindowText(bubble) == "Bubble";
        },
        "the bubble"));
    TakeScreenshot("toolbar_small");

    // Clear comes between the two other buttons so that the message row is empty again. Its own
    // proof is that the old message goes away.
    PressToolbarButton(toolbar, FunctionCode::Clear);
    EXPECT_TRUE(WaitFor([&] { return run.row(kMessageRow).find(kNothingHere) == std::string::npos; },
                        "the message cleared by Clear"));
    // Nothing was typed into the form, so an Enter that reaches the host is answered with the
    // request for a userid.
    PressToolbarButton(toolbar, FunctionCode::Enter);
    EXPECT_TRUE(run.waitForMessage(kNoUserid));
}

TEST_F(Everyday, LargeToolbarChosenInItsOptionsComesAtTheNextStart) {
    {
        // The inner block destroys the first run before the second one starts on the same settings
        // file.
        PracticeRun run(server_);
        ASSERT_TRUE(run.waitForSignOn());
        HWND toolbar = FindControl(run.window(), kToolbarId);
        RECT bar{};
        GetClientRect(toolbar, &bar);
        // A double-click beside the buttons opens the options.
        PostMessage(toolbar, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(bar.right - 4, 10));
        HWND dialog = run.program().waitForWindow(kDialogClass, "Toolbar");
        ASSERT_NE(dialog, nullptr);
        // The fixture's settings do not mention tooltips, so this is the program's default. The
        // click below therefore turns them off, and the file must say Off afterwards.
        EXPECT_EQ(SendMessage(GetDlgItem(dialog, IDC_TOOLBAR_TOOLTIPS), BM_GETCHECK, 0, 0), BST_CHECKED);
        TakeScreenshot("toolbar_options");
        SendMessage(GetDlgItem(dialog, IDC_TOOLBAR_LARGE), BM_CLICK, 0, 0);
        SendMessage(GetDlgItem(dialog, IDC_TOOLBAR_TOOLTIPS), BM_CLICK, 0, 0);
        ClickButton(GetDlgItem(dialog, IDOK));
        EXPECT_TRUE(WaitFor([&] { return !IsWindow(dialog); }, "the options closed"));
        // Read after the dialog has gone, so OK has been handled: the new size is stored but the
        // running toolbar keeps its old height.
        EXPECT_EQ(run.toolbarHeight(), 29);
        ASSERT_TRUE(run.close());
    }
    EXPECT_EQ(IniText(settings_, "System.Settings", "Large Toolbar"), "On");
    EXPECT_EQ(IniText(settings_, "System.Settings", "Show Tooltips"), "Off");

    PracticeRun again(server_);
    ASSERT_TRUE(again.waitForSignOn());
    EXPECT_EQ(again.toolbarHeight(), 37);
    TakeScreenshot("toolbar_large");
    // Hiding the toolbar gives its room to the screen.
    again.command(ToInt(MenuCommandId::Toolbar));
    EXPECT_TRUE(WaitFor([&] { return again.toolbarHeight() == 0; }, "the toolbar hidden"));
}

TEST_F(Everyday, DefaultPoppadSendsItsKeyAndOpensAgainAtTheNextStart) {
    {
        PracticeRun run(server_);
        ASSERT_TRUE(run.waitForSignOn());
        run.command(ToInt(MenuCommandId::DefaultPoppad));
        HWND poppad = run.program().waitForWindow(kDialogClass, "Default");
        ASSERT_NE(poppad, nullptr);
        TakeScreenshot("poppad_default");
        ClickButton(FindControl(poppad, "Button", "PA2"));
        EXPECT_TRUE(run.waitForMessage(kNothingHere));

        // Half the width holds half the columns, so the rows double.
        RECT client{};
        GetClientRect(poppad, &client);
        RECT frame{};
        GetWindowRect(poppad, &frame);
        // SetWindowPos takes the outer size, so the width of the borders is added back to get the
        // wanted client width. With a client area 200 wide in a frame of 216, extra is 16, and an
        // outer width of 116 leaves a client area of 100.
        const int extra = (frame.right - frame.left) - client.right;
        SetWindowPos(poppad, nullptr, 0, 0, client.right / 2 + extra, frame.bottom - frame.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_TRUE(WaitFor(
            [&] {
                // The test passes the old height on, so the doubled height must come from the
                // poppad itself. A client area of 200 x 50 has to end as 100 x 100, with its
                // sixteen buttons going from two rows of eight to four of four.
                RECT now{};
                GetClientRect(poppad, &now);
                return now.right == client.right / 2 && now.bottom == client.bottom * 2;
            },
            "four rows of four buttons"));

        // A second one of the same name is refused.
        run.command(ToInt(MenuCommandId::DefaultPoppad));
        // The refusal comes as a message box, which is dealt with before the main window is asked
        // to close.
        run.program().expectMessageBox();
        ASSERT_TRUE(run.close());
    }
    // The poppad was still open when the program closed, which is why it is listed. The expected
    // value includes the blank behind the name.
    EXPECT_EQ(IniText(settings_, "System.Settings", "Active Poppads"), "Default ");

    PracticeRun again(server_);
    ASSERT_TRUE(again.waitForSignOn());
    // No command is sent in this run: the poppad has to open from the saved list alone.
    EXPECT_NE(again.program().waitForWindow(kDialogClass, "Default"), nullptr);
}

TEST_F(Everyday, PoppadEditorSavesAPoppadThatOpensAfterARestart) {
    {
        PracticeRun run(server_);
        ASSERT_TRUE(run.waitForSignOn());
        run.command(ToInt(MenuCommandId::Poppads));
        HWND editor = run.program().waitForWindow(kDialogClass, "Poppad Editor");
        ASSERT_NE(editor, nullptr);
        HWND entries = GetDlgItem(editor, IDC_POPPAD_ENTRIES);
        // A new poppad starts with sixteen entries, numbered from 0, so the one added below gets
        // index 16 in the list and the key Entry-16 in the file. An entry shows its label, a tab
        // and its function.
        ASSERT_EQ(ListItems(entries).size(), 16u);
        EXPECT_EQ(ListItems(entries)[0], "PF1\tPf1");

        // A comma would end the label in the settings file, so the label is refused.
        SetControlText(editor, IDC_POPPAD_LABEL, "One, two");
        ASSERT_TRUE(PickFunction(editor, 1, "Pa1"));
        ClickButton(GetDlgItem(editor, IDC_POPPAD_ADD));
        EXPECT_THAT(run.program().expectMessageBox().text, testing::HasSubstr("comma"));
        EXPECT_EQ(ListItems(entries).size(), 16u);

        // Only the label changes. The function picked before the refusal is still chosen, so the
        // second Add stores Pa1.
        SetControlText(editor, IDC_POPPAD_LABEL, "Attention one");
        ClickButton(GetDlgItem(editor, IDC_POPPAD_ADD));
        EXPECT_TRUE(WaitFor([&] { return ListItems(entries).size() == 17u; }, "the added button"));
        EXPECT_EQ(ListItems(entries)[16], "Attention one\tPa1");
        TakeScreenshot("poppad_editor");

        ClickButton(GetDlgItem(editor, IDOK));
        HWND name = run.program().waitForWindow(kDialogClass, "Save Poppad As");
        ASSERT_NE(name, nullptr);
        SetControlText(name, IDC_NAME_COMBO, "keys");
        // OK becomes available once the dialog has handled the edit notification. The wait below
        // keeps the click from landing on a disabled button.
        Notify(name, IDC_NAME_COMBO, CBN_EDITCHANGE);
        EXPECT_TRUE(
            WaitFor([&] { return IsWindowEnabled(GetDlgItem(name, IDOK)) != FALSE; }, "the name taken"));
        TakeScreenshot("poppad_save_name");
        ClickButton(GetDlgItem(name, IDOK));
        EXPECT_TRUE(WaitFor([&] { return !IsWindow(editor); }, "the editor closed"));
        ASSERT_TRUE(run.close());
    }
    // The name was typed as "keys" and is stored in capitals, which is also how the section, the
    // chooser and the poppad's title show it.
    EXPECT_EQ(IniText(settings_, "System.Settings", "Poppad Names"), "KEYS");
    EXPECT_EQ(IniText(settings_, "KEYS.Poppad", "Entry-16"), "Attention one,Pa1");

    PracticeRun again(server_);
    ASSERT_TRUE(again.waitForSignOn());
    again.command(ToInt(MenuCommandId::CustomPoppad));
    HWND chooser = again.program().waitForWindow(kDialogClass, "Open Poppad");
    ASSERT_NE(chooser, nullptr);
    // ElementsAre asks for exactly this list, so the built-in Default poppad must not be offered.
    EXPECT_THAT(ListItems(GetDlgItem(chooser, IDC_PROF_LIST)), testing::ElementsAre("KEYS"));
    TakeScreenshot("poppad_choose");
    // The test selects nothing itself, so the chooser must open with its entry already chosen.
    ClickButton(GetDlgItem(chooser, IDOK));
    HWND poppad = again.program().waitForWindow(kDialogClass, "KEYS");
    ASSERT_NE(poppad, nullptr);
    TakeScreenshot("poppad_keys");
    ClickButton(FindControl(poppad, "Button", "Attention one"));
    EXPECT_TRUE(again.waitForMessage(kNothingHere));
}

TEST_F(Everyday, RemappedKeySendsItsFunctionAndTheSavedMapLoadsAfterARestart) {
    {
        PracticeRun run(server_);
        ASSERT_TRUE(run.waitForSignOn());
        run.command(ToInt(MenuCommandId::Keyboard));
        HWND mapper = run.program().waitForWindow(kDialogClass, "Keyboard Mapper - Default");
        ASSERT_NE(mapper, nullptr);
        EXPECT_EQ(WindowText(GetDlgItem(mapper, IDC_MAPPER_KEY_NAME)), "Key: Escape");

        // F1 is Pf1 of the built-in map; removing it leaves a dead key that hides it.
        ClickButton(GetDlgItem(mapper, VK_F1));
        EXPECT_TRUE(WaitFor([&] { return WindowText(GetDlgItem(mapper, IDC_MAPPER_NORMAL_TEXT)) == "Pf1"; },
                            "the built-in binding of F1"));
        ClickButton(GetDlgItem(mapper, IDC_MAPPER_REMOVE));
        EXPECT_TRUE(
            WaitFor([&] { return WindowText(GetDlgItem(mapper, IDC_MAPPER_NORMAL_TEXT)) == "Dead-Key"; },
                    "the dead key"));
        // Remove All drops the dead key too, which lets the built-in Pf1 show again. F2 is then
        // the one change left in the map that is saved below, and its entry is Normal0.
        ClickButton(GetDlgItem(mapper, IDC_MAPPER_REMOVE_ALL));
        EXPECT_TRUE(WaitFor([&] { return WindowText(GetDlgItem(mapper, IDC_MAPPER_NORMAL_TEXT)) == "Pf1"; },
                            "the built-in binding back"));

        // Print Screen is offered alone and with Alt only.
        ClickButton(GetDlgItem(mapper, 42));
        EXPECT_TRUE(WaitFor([&] { return !IsWindowEnabled(GetDlgItem(mapper, IDC_MAPPER_SHIFT)); },
                            "the Shift state refused"));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(mapper, IDC_MAPPER_ALT)));

        ClickButton(GetDlgItem(mapper, VK_F2));
        ASSERT_TRUE(PickFunction(mapper, 1, "Enter"));
        ClickButton(GetDlgItem(mapper, IDC_MAPPER_ASSIGN));
        EXPECT_TRUE(WaitFor([&] { return WindowText(GetDlgItem(mapper, IDC_MAPPER_NORMAL_TEXT)) == "Enter"; },
                            "F2 bound to Enter"));
        TakeScreenshot("keyboard_mapper");

        ClickButton(GetDlgItem(mapper, IDC_MAPPER_SHOW_KEYS));
        HWND keys = run.program().waitForWindow(kDialogClass, "Key Bindings");
        ASSERT_NE(keys, nullptr);
        // This list puts the function first and the key behind the tab. The settings file has them
        // the other way round, as "F2,Enter".
        EXPECT_THAT(ListItems(GetDlgItem(keys, IDC_SHOWKEYS_LIST)), testing::Contains("Enter\tF2"));
        TakeScreenshot("keyboard_show_keys");
        ClickButton(GetDlgItem(keys, IDCANCEL));

        ClickButton(GetDlgItem(mapper, IDC_MAPPER_SAVE_AS));
        HWND name = run.program().waitForWindow(kDialogClass, "Save Keyboard Profile");
        ASSERT_NE(name, nullptr);
        SetControlText(name, IDC_NAME_COMBO, "mine");
        Notify(name, IDC_NAME_COMBO, CBN_EDITCHANGE);
        // Here the Delete button becoming available is the sign that the posted edit notification
        // has been handled.
        EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(GetDlgItem(name, IDC_NAME_DELETE)) != FALSE; },
                            "the name taken"));
        TakeScreenshot("keyboard_save_name");
        ClickButton(GetDlgItem(name, IDOK));
        EXPECT_TRUE(WaitFor([&] { return !IsWindow(mapper); }, "the mapper closed"));

        // The saved map is in force in the same run: F2 now sends Enter, and the untouched form
        // brings the request for a userid.
        PressKey(run.window(), VK_F2);
        EXPECT_TRUE(run.waitForMessage(kNoUserid));
        ASSERT_TRUE(run.close());
    }
    EXPECT_EQ(IniText(settings_, "System.Settings", "Keyboard Profiles"), "MINE");
    EXPECT_EQ(IniText(settings_, "MINE.Key", "Normal0"), "F2,Enter");

    PracticeRun again(server_);
    ASSERT_TRUE(again.waitForSignOn());
    again.command(ToInt(MenuCommandId::Keyboard));
    HWND mapper = again.program().waitForWindow(kDialogClass, "");
    ASSERT_NE(mapper, nullptr);
    ClickButton(GetDlgItem(mapper, IDC_MAPPER_LOAD));
    HWND chooser = again.program().waitForWindow(kDialogClass, "Load Keyboard Map");
    ASSERT_NE(chooser, nullptr);
    ClickButton(GetDlgItem(chooser, IDOK));
    EXPECT_TRUE(WaitFor([&] { return WindowText(mapper) == "Keyboard Mapper - MINE"; }, "the loaded map"));
    // The key is chosen again because the normal, Shift and Alt texts show the bindings of the
    // chosen key.
    ClickButton(GetDlgItem(mapper, VK_F2));
    EXPECT_TRUE(WaitFor([&] { return WindowText(GetDlgItem(mapper, IDC_MAPPER_NORMAL_TEXT)) == "Enter"; },
                        "F2 bound again"));

    // A function dragged from the list onto the Shift label is bound to the key with Shift.
    ASSERT_TRUE(PickFunction(mapper, 1, "Enter"));
    HWND list = GetDlgItem(mapper, IDC_PICK_LIST);
    // Read before the drag, so the label can be compared with the item that was really taken: the
    // press at (8, 4) lands on the first row.
    const std::string first = ListItems(list).front();
    RECT label{};
    GetWindowRect(GetDlgItem(mapper, IDC_MAPPER_SHIFT_TEXT), &label);
    POINT drop{label.left + 4, label.top + 4};
    // Mouse messages carry coordinates relative to the window that gets them, here the list, even
    // when the pointer is outside it. With the list at screen (300, 200) and the label at (100,
    // 150), the drop point (104, 154) becomes (-196, -46). MAKELPARAM keeps the low 16 bits of
    // each, so negative values survive.
    ScreenToClient(list, &drop);
    PostMessage(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 4));
    PostMessage(list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(drop.x, drop.y));
    PostMessage(list, WM_LBUTTONUP, 0, MAKELPARAM(drop.x, drop.y));
    EXPECT_TRUE(WaitFor([&] { return WindowText(GetDlgItem(mapper, IDC_MAPPER_SHIFT_TEXT)) == first; },
                        "the dropped function"));
    // The drop also moves the selection to the Shift state, without a click on it.
    EXPECT_EQ(SendMessage(GetDlgItem(mapper, IDC_MAPPER_SHIFT), BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(Everyday, MapperChangesKeptUnsavedLastUntilTheProfileIsReadAgain) {
    PracticeRun run(server_);
    ASSERT_TRUE(run.waitForSignOn());
    run.command(ToInt(MenuCommandId::Keyboard));
    HWND mapper = run.program().waitForWindow(kDialogClass, "Keyboard Mapper - Default");
    ASSERT_NE(mapper, nullptr);
    ClickButton(GetDlgItem(mapper, VK_F4));
    ASSERT_TRUE(PickFunction(mapper, 1, "Enter"));
    ClickButton(GetDlgItem(mapper, IDC_MAPPER_ASSIGN));
    ASSERT_TRUE(WaitFor([&] { return WindowText(GetDlgItem(mapper, IDC_MAPPER_NORMAL_TEXT)) == "Enter"; },
                        "F4 bound to Enter"));
    ClickButton(GetDlgItem(mapper, IDOK));
    // Answering No closes the mapper without writing the map, yet the binding stays in force, as
    // the F4 below shows.
    EXPECT_THAT(run.program().expectMessageBox(IDNO).text, testing::HasSubstr("Save it?"));
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(mapper); }, "the mapper closed"));

    PressKey(run.window(), VK_F4);
    EXPECT_TRUE(run.waitForMessage(kNoUserid));
    // The change went into the running map and not into the Default profile of the settings file.
    EXPECT_EQ(IniText(settings_, "Default.Key", "Normal Entries"), "");
}

// The macro group's browse button opens the macro file dialog at the typed file, and what it chooses
// goes into the field.
TEST_F(Everyday, BrowsingForAMacroPutsTheChosenFileInThePicker) {
    PracticeRun run(server_);
    ASSERT_TRUE(run.waitForSignOn());
    run.command(ToInt(MenuCommandId::Keyboard));
    HWND mapper = run.program().waitForWindow(kDialogClass, "Keyboard Mapper - Default");
    ASSERT_NE(mapper, nullptr);
    constexpr int kMacroGroup = 5;
    SendMessage(GetDlgItem(mapper, IDC_PICK_GROUP), CB_SETCURSEL, kMacroGroup, 0);
    Notify(mapper, IDC_PICK_GROUP, CBN_SELCHANGE);
    HWND browse = GetDlgItem(mapper, IDC_PICK_BROWSE);
    ASSERT_TRUE(
        WaitFor([&] { return IsWindowVisible(browse) && IsWindowEnabled(browse); }, "the browse button"));
    // A file that exists, so that the dialog can open at it and OK can accept it without a further
    // choice.
    const std::string sample = DistPath("SAMPLES\\SIGNON.SCB");
    SetControlText(mapper, IDC_PICK_MACRO_FILE, sample.c_str());
    ClickButton(browse);
    HWND chooser = run.program().waitForWindow(kDialogClass, "Run Macro");
    ASSERT_NE(chooser, nullptr);
    ClickButton(GetDlgItem(chooser, IDOK));
    EXPECT_TRUE(WaitFor(
        [&] {
            // The field already holds the typed path, so the text alone would match at once. The
            // chooser must also have closed. The comparison ignores case because Windows file
            // names do, and the dialog may return another spelling.
            const std::string chosen = WindowText(GetDlgItem(mapper, IDC_PICK_MACRO_FILE));
            return !IsWindow(chooser) && _stricmp(chosen.c_str(), sample.c_str()) == 0;
        },
        "the chosen macro file"));
}

// The settings file keeps no more of a hotspot word than 15 characters, so a longer one is refused.
TEST_F(Everyday, HotspotDialogRefusesAWordTooLongToKeep) {
    PracticeRun run(server_);
    ASSERT_TRUE(run.waitForSignOn());
    run.command(ToInt(MenuCommandId::Hotspots));
    HWND dialog = run.program().waitForWindow(kDialogClass, "Hotspots");
    ASSERT_NE(dialog, nullptr);
    // Sixteen characters, one more than the limit, to test the edge itself.
    SetControlText(dialog, IDC_HOTSPOT_WORD, "SIXTEEN-LETTERS!");
    // With a function picked, the length of the word is what is left to refuse.
    ASSERT_TRUE(PickFunction(dialog, 1, "Pf1"));
    ClickButton(GetDlgItem(dialog, IDC_HOTSPOT_ADD));
    EXPECT_THAT(run.program().expectMessageBox().text, testing::HasSubstr("at most 15"));
    // The fixture's settings hold no hotspots, so a count of 0 shows that the refused word was not
    // added.
    EXPECT_EQ(SendMessage(GetDlgItem(dialog, IDC_HOTSPOT_WORD), CB_GETCOUNT, 0, 0), 0);
}

}  // namespace
}  // namespace vantro::system_test
