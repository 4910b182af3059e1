// The user works the options dialog of 3270, 5250 and VT sessions: every page, the settings it writes, a
// restart that brings them back, Cancel, pages an administrator took away, a host writing meanwhile,
// profiles saved, loaded and deleted, and cells picked from the screen.
#include <gmock/gmock.h>

#include <cctype>
#include <optional>

#include "language/ids/common.h"
#include "language/ids/options.h"
#include "shared/menu_command_id.h"
#include "shared/session_control_block.h"
#include "shared/text.h"
#include "shared/toolbar_layout.h"
#include "terminal/toolbar/toolbar.h"
#include "tests/support/test_data.h"
#include "tests/system/harness/harness.h"
#include "tests/system/practice_host/practice_server.h"

namespace vantro::system_test {
namespace {

using test::Wire;

constexpr char kSessionClass[] = "TN3270 and TN5250 Application";
constexpr char kDialogClass[] = "#32770";
// Byte offset of the VT character cells in the session block. Rows lie 132 bytes apart even on a
// screen of 80 columns, so the second row starts at 19672 + 132 = 19804.
constexpr std::size_t kVtCharacterPlane = 19672;
// Handed to the profile API as the default, so a key that is missing reads differently from one
// that is there but empty.
constexpr char kNone[] = "(none)";

// Reads straight from the settings file rather than from the program, so it shows what was really
// written. Values longer than 511 characters are cut.
std::string ReadKey(const std::string& file, const char* section, const char* key) {
    char text[512] = {};
    GetPrivateProfileStringA(section, key, kNone, text, sizeof text, file.c_str());
    return text;
}

// LB_GETTEXT and CB_GETLBTEXT take the same arguments, so one function serves list boxes and combo
// boxes. Neither is told the buffer size, so entries must stay within 63 characters; a bad index
// gives an empty text.
std::string ListText(HWND list, int index, UINT message = LB_GETTEXT) {
    wchar_t text[64] = {};
    SendMessageW(list, message, index, reinterpret_cast<LPARAM>(text));
    std::string narrow;
    // The cast keeps the low byte alone, which is enough for the ASCII captions and names that the
    // tests compare.
    for (const wchar_t* each = text; *each; ++each) narrow += static_cast<char>(*each);
    return narrow;
}

// The block holds the handle as a 32-bit number, and LongToHandle widens it again. The block must
// be open before this is called.
HWND SessionWindowOf(const SharedSessionBlock& block) {
    return static_cast<HWND>(LongToHandle(block.int32At(offsetof(SessionControlBlock, header.window))));
}

// Swatch covers two gestures: with a value it moves a colour's scroll bar to that position,
// without one it presses the mouse on a colour square.
enum class Action { Click, Type, Choose, Swatch };
// Present asks for a key that exists and, when the expected text is not empty, for a value that
// differs from it. Contains looks for the expected text anywhere in the value.
enum class Match { Equals, Present, Contains };

// One change on a page and what the settings file then holds for it.
struct Case {
    // Must equal the caption in the dialog's page list. A case with a caption that is not listed
    // is never performed, and the look after the restart then fails on it, unless it is one of
    // those skipped there.
    const char* page;
    int control;
    Action action;
    // Null for a click. For Choose, a leading digit makes it an index from 0, so "3" is the fourth
    // entry, while "KEYS2" is looked up by its text.
    const char* value;  // typed text, or the entry to choose
    // Null when nothing in the default profile is to be checked for this case.
    const char* key;
    // The file's form can differ from the typed one: a left margin typed as 5 is stored as 4, and
    // a right margin of 70 as 69, because the file counts columns from 0.
    const char* stored;
    Match match = Match::Equals;
    // Needed where the program corrects the input: 60 rows come back as 50, and a bell margin of
    // 200 is not stored at all and comes back empty.
    const char* shown = nullptr;  // what the control shows after a restart, when not what was typed
};

// Shared by all three classes, on the pages that they share.
const Case kSharedCases[] = {
    {"Palette", IDC_PALETTE_RED, Action::Swatch, "200", nullptr, nullptr},
    {"Cursor", IDC_CURSOR_UNDERLINE, Action::Click, nullptr, "Cursor Type", "0"},
    {"Cursor", IDC_CURSOR_SOLID, Action::Click, nullptr, "Solid Cursor", "1"},
    {"Cursor", IDC_CURSOR_SELECT_REVERSE, Action::Click, nullptr, "Reverse Video Select", "On"},
    {"Cursor", IDC_CURSOR_AUTO_COPY, Action::Click, nullptr, "Mouse Auto Copy", "On"},
    {"External Programs", IDC_EXT_FTP, Action::Type, "C:\\NET\\FTP2.EXE", "FTP Name", "C:\\NET\\FTP2.EXE"},
    {"External Programs", IDC_EXT_WWW, Action::Type, "C:\\NET\\WEB.EXE", "WWW Name", "C:\\NET\\WEB.EXE"},
    {"Font", IDC_FONT_PROPORTIONAL, Action::Click, nullptr, "Font Proportional", "Off"},
    {"Font", IDC_FONT_BORDER, Action::Click, nullptr, "Display Border", "Off"},
    {"Font", IDC_FONT_EXACT, Action::Click, nullptr, "Force Exact Window Size", "On"},
    {"Font", IDC_FONT_SAVE_ON_EXIT, Action::Click, nullptr, "Save Font Info on Exit", "Off"},
    {"Font", IDC_FONT_RESIZE_WINDOW, Action::Click, nullptr, "Switching Type", "418"},
    {"General", IDC_PREF_SOUND, Action::Click, nullptr, "Sound", "Off"},
    {"General", IDC_PREF_NOTIFY, Action::Click, nullptr, "Notify", "On"},
    {"General", IDC_PREF_SAVE_ON_CLOSE, Action::Click, nullptr, "Save Profile on Window Close", "On"},
    {"General", IDC_PREF_ON_DISCONNECT, Action::Choose, "3", "On Disconnect", "3"},
    {"Host", IDC_HOST_SESSION_NAME, Action::Type, "MINE", "Session Name", "MINE"},
    {"Host", IDC_HOST_PASSWORD, Action::Type, "secret", "Password", "secret", Match::Present},
    {"Host", IDC_HOST_TIMEOUT, Action::Type, "45", "Connect Timeout", "45"},
    {"Keyboard", IDC_KEYB_PROFILE, Action::Choose, "KEYS2", "Keyboard", "KEYS2"},
    {"Mouse", IDC_MOUSE_ASSIGN, Action::Click, nullptr, "Mouse Actions", "", Match::Present},
    {"Print", IDC_PRINT_UPPER_LEFT, Action::Click, nullptr, "Print Page Location", "486"},
    {"Print", IDC_PRINT_BORDER, Action::Click, nullptr, "Print Border", "On"},
    {"Print", IDC_PRINT_RAW_FORMFEED, Action::Click, nullptr, "Print Raw Formfeed", "Off"},
    {"Print", IDC_PRINT_OIA, Action::Click, nullptr, "Print OIA", "Off"},
    {"Toolbar", IDC_TOOL_SPACER, Action::Click, nullptr, "Toolbar Commands", "?", Match::Contains},
    {"Window Title", IDC_TITLE_PROGRAM, Action::Click, nullptr, "WT Program Name", "On"},
    {"Window Title", IDC_TITLE_SHORT, Action::Click, nullptr, "WT Short Name", "Off"},
    {"Window Title", IDC_TITLE_LONG, Action::Click, nullptr, "WT Long Name", "On"},
    {"Window Title", IDC_TITLE_PROFILE, Action::Click, nullptr, "WT Profile Name", "Off"},
    {"Window Title", IDC_TITLE_DIMENSIONS, Action::Click, nullptr, "WT Dimensions", "On"},
    {"Window Title", IDC_TITLE_SEPARATOR, Action::Click, nullptr, "WT Separator", "Off"},
    {"Colors", IDC_COLOR_SWATCH_FIRST + 12, Action::Swatch, nullptr, nullptr, nullptr},
};

// The pages of 3270 and 5250 sessions that VT sessions have in forms of their own.
const Case kBlockModeCases[] = {
    {"Display", IDC_DISP_SHOW_NULLS, Action::Click, nullptr, "Show Nulls", "On"},
    {"Display", IDC_DISP_MULTILINE_DELETE, Action::Click, nullptr, "MultiLine Delete", "On"},
    {"Display", IDC_DISP_MULTILINE_INSERT, Action::Click, nullptr, "MultiLine Insert", "Off"},
    {"Display", IDC_DISP_BLINK_ITALIC, Action::Click, nullptr, "Blink To Italic", "Off"},
    {"Display", IDC_DISP_HOTSPOTS, Action::Click, nullptr, "Show Hotspots", "On"},
    {"Display", IDC_DISP_UPPER_CASE, Action::Click, nullptr, "Display Upper Case", "On"},
    {"Display", IDC_DISP_ROW_COLUMN, Action::Click, nullptr, "Display RowCol Indicator", "Off"},
    {"Edit", IDC_EDIT_CUT_BLANKS, Action::Click, nullptr, "Cut Mode", "597"},
    {"Edit", IDC_EDIT_PASTE_SEPARATED, Action::Click, nullptr, "Paste Mode", "389"},
    {"Edit", IDC_EDIT_CHAR_COMMA, Action::Click, nullptr, "Paste Char", "391"},
    {"Edit", IDC_EDIT_FIELD_COPY, Action::Click, nullptr, "Field Copy Mode", "On"},
    {"Entry Assist", IDC_ENTRY_ASSIST, Action::Click, nullptr, "Entry Assist", "On"},
    {"Entry Assist", IDC_ENTRY_WORD_WRAP, Action::Click, nullptr, "Word Wrap", "Off"},
    {"Entry Assist", IDC_ENTRY_LEFT, Action::Type, "5", "Left Margin", "4"},
    {"Entry Assist", IDC_ENTRY_RIGHT, Action::Type, "70", "Right Margin", "69"},
    {"Entry Assist", IDC_ENTRY_BELL, Action::Type, "200", "Bell Margin", kNone, Match::Equals, ""},
    {"General", IDC_PREF_TYPE_AHEAD, Action::Click, nullptr, "Type Ahead", "On"},
    {"Save", IDC_SAVE_REPLACE, Action::Click, nullptr, "Save Overwrite", "Off"},
    {"Save", IDC_SAVE_ANSI, Action::Click, nullptr, "Save Mode", "448"},
    {"Save", IDC_SAVE_CONFIRM, Action::Click, nullptr, "Save Confirm", "On"},
    {"Save", IDC_SAVE_FILENAME, Action::Type, "C:\\OUT.TXT", "Save Filename", "C:\\OUT.TXT"},
    {"Translate Tables", IDC_XLAT_TABLE, Action::Choose, "2", "Private Language", "English-US C370 CECP"},
};

// Cases of one page run in table order, so the custom size is switched on before its rows and
// columns are typed. Out-of-range numbers are expected back at a limit: 60 rows as 50, 70 columns
// as 80, a block size of 9000 as 8184.
const Case k3270Cases[] = {
    {"3270 Terminal", IDC_TERM_3278, Action::Click, nullptr, "Terminal 3279", "Off"},
    {"3270 Terminal", IDC_TERM_CUSTOM, Action::Click, nullptr, "3270 Special", "On"},
    {"3270 Terminal", IDC_TERM_ROWS, Action::Type, "60", "3270 Rows", "50", Match::Equals, "50"},
    {"3270 Terminal", IDC_TERM_COLUMNS, Action::Type, "70", "3270 Cols", "80", Match::Equals, "80"},
    {"3270 Terminal", IDC_TERM_OEM_REPLY, Action::Click, nullptr, "Send OEM Reply", "Off"},
    {"3270 Terminal", IDC_TERM_FORCE_ALTERNATE, Action::Click, nullptr, "Force Alternate Size", "On"},
    {"Display", IDC_DISP_AUTO_UNLOCK, Action::Click, nullptr, "Auto Keyboard Unlock", "Off"},
    {"Display", IDC_DISP_CONVERT_NULLS, Action::Click, nullptr, "Convert Nulls", "On"},
    {"Display", IDC_DISP_3278_INSERT, Action::Click, nullptr, "3278 Insert", "Off"},
    {"Display", IDC_DISP_AUTO_SKIP, Action::Click, nullptr, "Always AutoSkip", "On"},
    {"Display", IDC_DISP_RESPECT_NUMERIC, Action::Click, nullptr, "Repect Numeric", "On"},
    {"File Transfer", IDC_XFER_START_ACTION, Action::Choose, "2", "Xfer Start Action", "202"},
    {"File Transfer", IDC_XFER_HOST_TYPE, Action::Choose, "1", "Xfer Host Type", "258"},
    {"File Transfer", IDC_XFER_HOST_CODE_PAGE, Action::Choose, "1", "Xfer Host Code Page", "1"},
    {"File Transfer", IDC_XFER_PC_CODE_PAGE, Action::Choose, "1", "Xfer PC Code Page", "1"},
    {"File Transfer", IDC_XFER_BLOCK_SIZE, Action::Type, "9000", "Xfer Block Size", "8184", Match::Equals,
     "8184"},
    {"File Transfer", IDC_XFER_PROGRAM, Action::Type, "MYXFER", "Host Transfer Program", "MYXFER"},
    {"File Transfer", IDC_XFER_AUTO_CLEAR, Action::Click, nullptr, "Auto Clear Xfer Monitor", "On"},
    {"PC Print", IDC_PRT_DLE, Action::Click, nullptr, "7171 Passthru Mode", "422"},
    {"PC Print", IDC_PRT_LPT2, Action::Click, nullptr, "TPrint Output", "427"},
    {"PC Print", IDC_PRT_INIT, Action::Type, "START", "Printer Init", "START"},
    {"PC Print", IDC_PRT_DEINIT, Action::Type, "DONE", "Printer Deinit", "DONE"},
    // The first basic entry stands for the unprotected entries 0, 1, 3, 4, 5, 7 and 16.
    {"Colors", IDC_COLOR_SWATCH_FIRST + 12, Action::Swatch, nullptr, "3270 FG Colors",
     "12 12 12 12 12 12 12 12 11 11 15 ", Match::Contains},
};

// Choosing model 5 here also changes the session that is started again afterwards, so the scripted
// host must cope with either model.
const Case k5250Cases[] = {
    {"5250 Terminal", IDC_TERM_MODEL5, Action::Click, nullptr, "Terminal Type", "5"},
    {"5250 Terminal", IDC_TERM_SEPARATOR_LINES, Action::Click, nullptr, "5250 Column Separators", "588"},
    {"5250 Terminal", IDC_TERM_EAB, Action::Click, nullptr, "Terminal EAB", "Off"},
};

// VT sessions have Display and Save pages with other controls, so their cases stand here in full
// and the block-mode table is not used with them. A scroll speed of 0 is expected back as 1, and
// for the tab stops it is enough that the key exists.
const Case kVtCases[] = {
    {"VT Model", IDC_VT_TYPE_VT102, Action::Click, nullptr, "VT Terminal Type", "3"},
    {"Colors", IDC_COLOR_SWATCH_FIRST + 12, Action::Swatch, nullptr, "VT FG Colors",
     "12 12 11 14 10 12 11 14 ", Match::Contains},
    {"VT Model", IDC_VT_8BIT, Action::Click, nullptr, "VT 8 Bit Mode", "On"},
    {"VT Model", IDC_VT_ANSWERBACK, Action::Type, "HELLO", "VT Answerback", "HELLO"},
    {"Character Sets", IDC_VT_UPSS_DEC, Action::Click, nullptr, "VT UPSS", "91"},
    {"Character Sets", IDC_VT_NRC, Action::Choose, "3", "VT NRC", "82"},
    {"Character Sets", IDC_VT_NRC_7BIT, Action::Click, nullptr, "Use NRC 7-Bit", "On"},
    {"Display", IDC_DISP_BLINK_ITALIC, Action::Click, nullptr, "Blink To Italic", "Off"},
    {"Display", IDC_DISP_HOTSPOTS, Action::Click, nullptr, "Show Hotspots", "On"},
    {"Display", IDC_DISP_ROW_COLUMN, Action::Click, nullptr, "Display RowCol Indicator", "Off"},
    {"Display", IDC_VT_NO_BLANKS, Action::Click, nullptr, "Scrollback Noblanks", "On"},
    {"Display", IDC_VT_SCROLLBAR, Action::Click, nullptr, "VT Scrollback Scrollbar", "Off"},
    {"Display", IDC_VT_SAVE_ATTRIBUTES, Action::Click, nullptr, "VT Scrollback Save Attribs", "On"},
    {"Display", IDC_VT_SCROLLBACK_SIZE, Action::Type, "500", "Scrollback Size", "500"},
    {"Display", IDC_VT_STATUS_NONE, Action::Click, nullptr, "VT Status Line", "540"},
    {"Screen", IDC_VT_COLUMNS_132, Action::Click, nullptr, "VT Columns Per Screen", "132"},
    {"Screen", IDC_VT_PAGES_6, Action::Click, nullptr, "VT Screen Pages", "6"},
    {"Screen", IDC_VT_LINES_48, Action::Click, nullptr, "VT Lines Per Screen", "48"},
    {"VT Keyboard", IDC_VT_CRLF, Action::Click, nullptr, "VT CR to CRLF", "On"},
    {"VT Keyboard", IDC_VT_BS_DELETE, Action::Click, nullptr, "VT BS is Del", "On"},
    {"VT Keyboard", IDC_VT_CURSOR_APPLICATION, Action::Click, nullptr, "VT Cursor Key Mode", "On"},
    {"VT Keyboard", IDC_VT_KEYPAD_APPLICATION, Action::Click, nullptr, "VT Keypad Mode", "On"},
    {"Preferences", IDC_VT_AUTO_WRAP, Action::Click, nullptr, "VT Auto Wrap", "On"},
    {"Preferences", IDC_VT_SMOOTH_SCROLL, Action::Click, nullptr, "VT Smooth Scroll", "On"},
    {"Preferences", IDC_VT_SCROLL_SPEED, Action::Type, "0", "VT Smooth Scroll Speed", "1", Match::Equals,
     "1"},
    {"Preferences", IDC_VT_TRUE_DISPLAY_OFF, Action::Click, nullptr, "VT True Display Mode", "Off"},
    {"Save", IDC_SAVE_REPLACE, Action::Click, nullptr, "Save Overwrite", "Off"},
    {"Save", IDC_SAVE_VT_RAW, Action::Click, nullptr, "VT Capture Mode", "546"},
    {"Save", IDC_SAVE_FILENAME, Action::Type, "C:\\CAPTURE.TXT", "Save Filename", "C:\\CAPTURE.TXT"},
    {"Tabs", IDC_VT_TAB_CLEAR, Action::Click, nullptr, "Tabstops", kNone, Match::Present},
};

// Keeps the order of the parts, so on a page that two tables share, the cases of the earlier table
// run first. The cases are copied, but their texts are literals and stay valid.
std::vector<Case> Join(std::initializer_list<std::span<const Case>> parts) {
    std::vector<Case> all;
    for (std::span<const Case> part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A test calls start once, which writes the settings file and launches the program against a host.
// It then works the dialog through window messages and reads the results from the controls, the
// file and the session block. Calling stop and then launch restarts the program on the same file,
// which is how a test sees whether settings come back.
class OptionsDialog : public testing::Test {
protected:
    // Starts a session of the type on the default profile with a host that has put up a screen.
    void start(int type, std::string_view extra = {}) {
        // The extra text lands directly behind the default profile's last line. A line without a
        // header, such as "VT Terminal Type=7", therefore belongs to that profile, and other
        // sections must bring their own header. KEYS2 is listed for all three session types
        // because the shared keyboard case chooses it.
        file_ = WriteSettingsFile(
            Format("[System.Settings]\r\nSkip Intro Dialog=On\r\nVersion=4000\r\nAutoSave=On\r\n"
                   "Keyboard Profiles=KEYS2\r\nVT Keyboard Profiles=KEYS2\r\n"
                   "5250 Keyboard Profiles=KEYS2\r\nProfile "
                   "Names=OTHER\r\n[Default]\r\nSession Terminal Type=%i\r\n",
                   type) +
            std::string(extra));
        // Kept because a later launch has to play the same kind of host: 1 is 3270, 2 is VT and 4
        // is 5250.
        type_ = type;
        launch();
    }

    // Replaces the hosts, the program and the block of an earlier launch, so it may be called
    // again after stop. The settings file is left as it is.
    void launch() {
        host_.emplace();
        // A 3270 session talks to the practice server, which answers by itself in the background.
        // The other two types are played by hand below.
        if (type_ == 1) {
            practice_.emplace();
            practice_->serveInBackground();
        }
        // The host must exist before the program starts, since its port goes on the command line.
        const int port = type_ == 1 ? practice_->port() : host_->port();
        program_.emplace(DistPath("VANTRO32.EXE"), Format("127.0.0.1 %i", port));
        block_.emplace(0);
        ASSERT_TRUE(block_->waitUntilOpen());
        if (type_ == 4) {
            // A fatal check inside the helper leaves just the helper, so its failure has to be
            // passed on here.
            ASSERT_NO_FATAL_FAILURE(play5250Host());
        }
        if (type_ == 2) {
            ASSERT_TRUE(host_->accept());
            // The line end leaves the cursor in the first column of the second row. The test of a
            // host write during the dialog relies on this position.
            ASSERT_TRUE(host_->send(std::string_view("READY\r\n")));
        }
        // Until the first data has been handled, the session is still being set up, and a dialog
        // opened then would meet a changing screen.
        ASSERT_TRUE(WaitFor(
            [&] { return block_->int32At(offsetof(SessionControlBlock, screen.hostDataReceived)) != 0; },
            "the host's first screen"));
        // Each start of the program has a new window, so the handle is read again from the block.
        window_ = SessionWindowOf(*block_);
    }

    void play5250Host() {
        ASSERT_TRUE(host_->accept());
        ASSERT_TRUE(host_->send(Wire("FF FD 18")));
        ASSERT_TRUE(host_->expect(Wire("FF FB 18")));
        ASSERT_TRUE(host_->send(Wire("FF FA 18 01 FF F0")));
        // Any answer will do for the terminal type, because the name may change once a test has
        // chosen another model and restarted.
        ASSERT_TRUE(host_->receive().size() > 0);
        ASSERT_TRUE(host_->send(Wire("FF FD 19 FF FB 19 FF FD 00 FF FB 00")));
        // A record header of ten bytes, whose first two are the length, then the data stream that
        // shows NAME at the top left.
        Bytes record = Wire("00 00 12 A0 00 00 04 00 00 03 04 40 04 11 00 08 01 03 00 00 00 11 01 01 'NAME'");
        // The record is 28 bytes long, so its second byte becomes 1C hex. Setting the low byte
        // alone is enough up to 255 bytes. It has to happen before the Telnet framing is added,
        // which the length does not count.
        record[1] = static_cast<Byte>(record.size());
        ASSERT_TRUE(host_->send(test::TelnetRecord(record)));
    }

    // Waits for the program to end, so that what it writes at exit is in the file and a following
    // launch does not meet the old session. The program object is dropped whether or not the exit
    // came in time.
    void stop() {
        PostMessage(window_, WM_CLOSE, 0, 0);
        if (program_->waitForExit()) {
            program_.reset();
            return;
        }
        program_.reset();
    }

    HWND openDialog(std::string_view title = "Session Profile") {
        // Posted, not sent: a sent message would hold up the test for as long as the command's
        // handler runs, and the test itself has to work the dialog.
        PostMessage(window_, WM_COMMAND, static_cast<WPARAM>(MenuCommandId::Options), 0);
        HWND dialog = nullptr;
        WaitFor(
            [&] {
                // The title is compared by its start, so the default text also accepts "Session
                // Profile - MY_PROFILE". Passing the longer title waits for that profile in
                // particular.
                return (dialog = program_->findWindow(kDialogClass, {})) != nullptr &&
                       StartsWith(WindowText(dialog), title);
            },
            "the options dialog");
        return dialog;
    }

    static bool StartsWith(const std::string& text, std::string_view start) {
        return text.compare(0, start.size(), start) == 0;
    }

    // Asks the dialog itself for its captions, so pages that are disabled or belong to another
    // session type are not in the result.
    static std::vector<std::string> Pages(HWND dialog) {
        HWND list = FindControl(dialog, IDC_OPT_PAGE_LIST);
        std::vector<std::string> pages;
        const int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
        for (int index = 0; index < count; ++index) {
            pages.push_back(ListText(list, index));
        }
        return pages;
    }

    // Returns false when the page is not listed, and otherwise when the dialog has handled the
    // change.
    static bool ShowPage(HWND dialog, std::string_view caption) {
        const std::vector<std::string> pages = Pages(dialog);
        const auto found = std::find(pages.begin(), pages.end(), caption);
        if (found == pages.end()) return false;
        HWND list = FindControl(dialog, IDC_OPT_PAGE_LIST);
        SendMessage(list, LB_SETCURSEL, found - pages.begin(), 0);
        // LB_SETCURSEL moves the selection without notifying the dialog, so the notification that
        // a user's click would cause is sent by hand. Without it the old page would stay.
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDC_OPT_PAGE_LIST, LBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(list));
        return true;
    }

    // Works for list boxes and combo boxes, whose messages and notification codes differ. As with
    // the page list, the selection alone would go unnoticed by the dialog.
    static void Choose(HWND dialog, int id, int index) {
        HWND control = FindControl(dialog, id);
        const bool combo = ClassName(control) == "ComboBox";
        SendMessage(control, combo ? CB_SETCURSEL : LB_SETCURSEL, index, 0);
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, combo ? CBN_SELCHANGE : LBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(control));
    }

    // An entry by its number, or by its text when it is not a number.
    static int ChoiceIndex(HWND control, const char* value) {
        // The first character decides, so an entry whose text begins with a digit can be chosen by
        // its index alone.
        if (std::isdigit(static_cast<unsigned char>(*value))) return std::atoi(value);
        const int count = static_cast<int>(SendMessage(control, CB_GETCOUNT, 0, 0));
        for (int index = 0; index < count; ++index) {
            if (ListText(control, index, CB_GETLBTEXT) == value) return index;
        }
        ADD_FAILURE() << "no entry " << value;
        // The test goes on after the recorded failure; as an index, -1 clears the selection of a
        // combo box.
        return -1;
    }

    // What a control shows: a button's check, a list's choice, else its text.
    static std::string Shown(HWND dialog, int id) {
        HWND control = FindControl(dialog, id);
        const std::string name = ClassName(control);
        if (name == "Button") return std::to_string(SendMessage(control, BM_GETCHECK, 0, 0));
        // The two lowest style bits hold the kind of combo box, and 3 is the drop-down list
        // without an edit field. An editable one is read by its text instead, since that may match
        // no entry.
        if (name == "ComboBox" && (GetWindowLong(control, GWL_STYLE) & 3) == CBS_DROPDOWNLIST)
            return std::to_string(SendMessage(control, CB_GETCURSEL, 0, 0));
        return WindowText(control);
    }

    static void Perform(HWND dialog, const Case& change) {
        HWND control = FindControl(dialog, change.control);
        switch (change.action) {
            // A click toggles a check box, so the expected value is the opposite of the default:
            // "Sound" is expected to be Off because it starts out on.
            case Action::Click: SendMessage(control, BM_CLICK, 0, 0); break;
            case Action::Type: SetWindowText(control, change.value); break;
            case Action::Choose: Choose(dialog, change.control, ChoiceIndex(control, change.value)); break;
            case Action::Swatch:
                if (change.value) {
                    // Imitates the notification of a scroll bar that was dragged: the position,
                    // such as 200, is in the high word, and the control is passed along so that
                    // the dialog knows which colour is meant.
                    SendMessage(dialog, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, std::atoi(change.value)),
                                reinterpret_cast<LPARAM>(control));
                } else {
                    // The point lies just inside the top left corner of the square, and pressing
                    // the button is enough to choose the colour.
                    SendMessage(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
                }
                break;
        }
        // The mouse page assigns the function chosen in its picker.
        if (change.control == IDC_MOUSE_ASSIGN) {
            // The click above came before anything was chosen, so the third event and the fourth
            // entry of the picker are selected now and the button is clicked once more.
            Choose(dialog, IDC_MOUSE_EVENTS, 2);
            Choose(dialog, 363, 3);
            SendMessage(control, BM_CLICK, 0, 0);
        }
    }

    // Walks every page with its cases, screenshots each, presses OK, restarts and looks again.
    void walkEveryPage(std::span<const Case> cases, const char* shotPrefix) {
        HWND dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        // Runs parallel to the cases: each entry holds what the control of the case with the same
        // index has to show after the restart.
        std::vector<std::string> shown(cases.size());
        for (const std::string& page : Pages(dialog)) {
            ASSERT_TRUE(ShowPage(dialog, page));
            // Forces the new page to be painted, controls included, and the short pause lets it
            // reach the screen before the picture is taken.
            RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            Sleep(150);
            TakeScreenshot(Format("%s_%s", shotPrefix, page.c_str()));
            for (std::size_t index = 0; index < cases.size(); ++index) {
                if (page != cases[index].page) continue;
                Perform(dialog, cases[index]);
                // Read right after the change, while the page is still showing. A text given in
                // the case takes precedence, for input that the program corrects.
                shown[index] = cases[index].shown ? cases[index].shown : Shown(dialog, cases[index].control);
                // For typed input the typed text itself is the measure, so a control that altered
                // it unasked does not pass unnoticed.
                if (cases[index].action == Action::Type && !cases[index].shown)
                    shown[index] = cases[index].value;
            }
        }
        // A single OK has to store the changes of every page visited, not just those of the last
        // one.
        ClickButton(FindControl(dialog, IDOK));
        // The file is read after the dialog has gone, as the settings are written on OK and may
        // not be complete before.
        ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }, "the dialog to close"));

        for (const Case& change : cases) {
            if (!change.key) continue;
            const std::string stored = ReadKey(file_, "Default", change.key);
            SCOPED_TRACE(change.key);
            switch (change.match) {
                case Match::Equals: EXPECT_EQ(stored, change.stored); break;
                case Match::Present:
                    // The password case relies on this branch: the key must exist, but its value
                    // must not be the typed word.
                    EXPECT_NE(stored, kNone);
                    // An empty expected text, as for the mouse actions, asks just for the key to
                    // be there.
                    if (*change.stored) {
                        EXPECT_NE(stored, change.stored);
                    }
                    break;
                case Match::Contains: EXPECT_THAT(stored, testing::HasSubstr(change.stored)); break;
            }
        }
        // The palette case has no key of its own in the table. Its moved red bar shows up here, as
        // a stored entry for the colour Black.
        EXPECT_NE(ReadKey(file_, "System.Colors", "Black"), kNone);

        stop();
        // The new process knows nothing but the file, so what its dialog shows has been written
        // and read back.
        ASSERT_NO_FATAL_FAILURE(launch());
        dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        for (std::size_t index = 0; index < cases.size(); ++index) {
            const Case& change = cases[index];
            // Colour squares and push buttons have no state that could be compared; their effect
            // was checked in the file, where they have a key.
            if (change.action == Action::Swatch || change.control == IDC_MOUSE_ASSIGN ||
                change.control == IDC_TOOL_SPACER || change.control == IDC_VT_TAB_CLEAR)
                continue;
            ASSERT_TRUE(ShowPage(dialog, change.page));
            SCOPED_TRACE(Format("%s %i", change.page, change.control));
            EXPECT_EQ(Shown(dialog, change.control), shown[index]);
        }
        // Cancel, because this second visit is just for looking.
        ClickButton(FindControl(dialog, IDCANCEL));
        ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }, "the dialog to close"));
        stop();
    }

    std::string file_;
    int type_ = 1;
    // Filled for 3270 sessions alone. Like the other host it is declared before the program, so it
    // outlives it when the fixture is destroyed.
    std::optional<test::PracticeServer> practice_;
    std::optional<LoopbackHost> host_;
    std::optional<Program> program_;
    std::optional<SharedSessionBlock> block_;
    // Belongs to the latest launch and is stale after stop.
    HWND window_ = nullptr;
};

TEST_F(OptionsDialog, Every3270PageWritesItsSettingsAndShowsThemAgainAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(start(1));
    // The joined table is a temporary that lives until the call returns, which is as long as the
    // span passed to the walk needs it.
    walkEveryPage(Join({k3270Cases, kBlockModeCases, kSharedCases}), "options_3270");
}

TEST_F(OptionsDialog, Every5250PageWritesItsSettingsAndShowsThemAgainAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(start(4));
    walkEveryPage(Join({k5250Cases, kBlockModeCases, kSharedCases}), "options_5250");
}

TEST_F(OptionsDialog, EveryVtPageWritesItsSettingsAndShowsThemAgainAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(start(2));
    walkEveryPage(Join({kVtCases, kSharedCases}), "options_vt");
}

TEST_F(OptionsDialog, CancelChangesNothingThePaletteIncluded) {
    ASSERT_NO_FATAL_FAILURE(start(1));
    HWND dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(ShowPage(dialog, "Cursor"));
    // One change in the profile and one in the palette, since the two are stored in different
    // sections and Cancel must drop both.
    SendMessage(FindControl(dialog, IDC_CURSOR_UNDERLINE), BM_CLICK, 0, 0);
    ASSERT_TRUE(ShowPage(dialog, "Palette"));
    SendMessage(dialog, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 200),
                reinterpret_cast<LPARAM>(FindControl(dialog, IDC_PALETTE_RED)));
    ClickButton(FindControl(dialog, IDCANCEL));
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }, "the dialog to close"));

    dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(ShowPage(dialog, "Cursor"));
    EXPECT_EQ(Shown(dialog, IDC_CURSOR_UNDERLINE), "0");
    ASSERT_TRUE(ShowPage(dialog, "Palette"));
    // Red of the entry shown first was moved to 200; a return to 0% means that the palette in use
    // was restored too, not just the page.
    EXPECT_EQ(WindowText(FindControl(dialog, IDC_PALETTE_RED_TEXT)), "0%");
    ClickButton(FindControl(dialog, IDCANCEL));
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }, "the dialog to close"));
    stop();
    // Read after the program has ended, so that a write at exit would be noticed as well.
    EXPECT_EQ(ReadKey(file_, "Default", "Cursor Type"), kNone);
    EXPECT_EQ(ReadKey(file_, "System.Colors", "Black"), kNone);
}

// A layout changed on the toolbar page is on the session's toolbar as soon as the dialog closes.
TEST_F(OptionsDialog, OkRebuildsTheToolbarWhenItsLayoutChanged) {
    ASSERT_NO_FATAL_FAILURE(start(1));
    // The command of the button in front is taken from the default layout, so the test does not
    // depend on which button that is.
    const WPARAM first =
        static_cast<WPARAM>(ToInt(DefaultToolbarLayout(SessionType::Terminal3270)[0].command));
    const auto indexOfFirst = [&] {
        // Looked up anew on each call, because a rebuild may replace the toolbar's window. The -2
        // keeps a toolbar that is missing for a moment apart from the -1 of a toolbar without the
        // button.
        HWND toolbar = FindWindowEx(window_, nullptr, kToolbarClass, nullptr);
        return toolbar ? SendMessage(toolbar, toolbar_message::kCommandToIndex, first, 0) : -2;
    };
    ASSERT_EQ(indexOfFirst(), 0);
    HWND dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(ShowPage(dialog, "Toolbar"));
    Choose(dialog, IDC_TOOL_SLOTS, 0);
    // Puts a spacer in the chosen first slot, in place of the button there.
    ClickButton(FindControl(dialog, IDC_TOOL_SPACER));
    // The change is still the dialog's alone; the session's toolbar must not follow before OK.
    EXPECT_EQ(indexOfFirst(), 0);
    ClickButton(FindControl(dialog, IDOK));
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }, "the dialog to close"));
    EXPECT_TRUE(WaitFor([&] { return indexOfFirst() == -1; }, "the toolbar without its first button"));
    stop();
}

TEST_F(OptionsDialog, DisabledCategoriesHaveNoPage) {
    ASSERT_NO_FATAL_FAILURE(start(1, "[Disable.Settings]\r\nCategory 3270=Off\r\nCategory Colors=Off\r\n"));
    HWND dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    const std::vector<std::string> pages = Pages(dialog);
    // Has to be fatal, as front() on an empty list is undefined.
    ASSERT_FALSE(pages.empty());
    // Leaving pages out must not disturb the rest: the list still starts with its usual first
    // page.
    EXPECT_EQ(pages.front(), "Palette");
    EXPECT_THAT(pages, testing::Not(testing::Contains("Colors")));
    EXPECT_THAT(pages, testing::Not(testing::Contains("3270 Terminal")));
    EXPECT_THAT(pages, testing::Contains("Host"));
    ClickButton(FindControl(dialog, IDCANCEL));
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }, "the dialog to close"));
    stop();
}

// The dialog takes over only what it changed: the host's text and cursor, and the terminal type that
// the model page left alone, stay.
TEST_F(OptionsDialog, AHostWriteDuringTheDialogSurvivesOk) {
    ASSERT_NO_FATAL_FAILURE(start(2, "VT Terminal Type=7\r\n"));
    HWND dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(ShowPage(dialog, "VT Model"));
    // Type 7 must not be shown as a VT52. If the page fell back to its first choice, OK would
    // store that in place of the 7 checked at the end.
    EXPECT_EQ(Shown(dialog, IDC_VT_TYPE_VT52), "0");
    ASSERT_TRUE(ShowPage(dialog, "Cursor"));
    SendMessage(FindControl(dialog, IDC_CURSOR_UNDERLINE), BM_CLICK, 0, 0);
    // A new screen width waits for the next connect, which lays out the screen anew.
    ASSERT_TRUE(ShowPage(dialog, "Screen"));
    SendMessage(FindControl(dialog, IDC_VT_COLUMNS_132), BM_CLICK, 0, 0);
    // Sent after the dialog has opened, so anything the dialog copied from the session by then is
    // older than this text.
    ASSERT_TRUE(host_->send(std::string_view("WORLD")));
    const auto column = [&] { return block_->int32At(offsetof(SessionControlBlock, vt.cursorColumn)); };
    // The text must have arrived before OK is pressed, or the test would not show whether OK
    // overwrites it. Five letters move the cursor from column 0 to 5.
    ASSERT_TRUE(WaitFor([&] { return column() == 5; }, "the host's text"));
    ClickButton(FindControl(dialog, IDOK));
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }, "the dialog to close"));
    // Gives a late overwrite time to happen, so that the checks below would catch it.
    Sleep(200);
    EXPECT_EQ(column(), 5);
    // READY took the first row, so WORLD begins one row stride of 132 bytes further on.
    const std::string text(reinterpret_cast<const char*>(block_->bytesAt(kVtCharacterPlane + 132, 5).data()),
                           5);
    EXPECT_EQ(text, "WORLD");
    EXPECT_EQ(block_->int32At(offsetof(SessionControlBlock, screen.columns)), 80);
    // Size and columns must still agree: with 24 rows it is 80 * 24 = 1920, not 132 * 24 = 3168.
    // The file holds the new width already.
    EXPECT_EQ(block_->int32At(offsetof(SessionControlBlock, screen.size)),
              80 * block_->int32At(offsetof(SessionControlBlock, screen.rows)));
    EXPECT_EQ(ReadKey(file_, "Default", "VT Columns Per Screen"), "132");
    EXPECT_EQ(ReadKey(file_, "Default", "VT Terminal Type"), "7");
    EXPECT_EQ(ReadKey(file_, "Default", "Cursor Type"), "0");
    stop();
}

TEST_F(OptionsDialog, ProfilesAreSavedLoadedAndDeleted) {
    // OTHER is already in the list of profile names that start writes; its section is added here
    // with a setting that can be recognised after loading.
    ASSERT_NO_FATAL_FAILURE(start(1, "[OTHER]\r\nSession Terminal Type=1\r\nShow Nulls=On\r\n"));
    HWND dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(ShowPage(dialog, "Cursor"));
    SendMessage(FindControl(dialog, IDC_CURSOR_UNDERLINE), BM_CLICK, 0, 0);
    // Save As is pressed with the cursor change still pending, so the new profile has to receive
    // what the dialog shows, not what the session uses.
    ClickButton(FindControl(dialog, IDC_OPT_SAVE_AS));
    HWND save = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] { return (save = program_->findWindow(kDialogClass, "Save Session Profile")) != nullptr; },
        "the save dialog"));
    TakeScreenshot("options_save_profile");
    // The default profile cannot be deleted.
    EXPECT_FALSE(IsWindowEnabled(FindControl(save, IDC_PROF_DELETE)));
    // The name is stored in capitals with the blank replaced by an underscore, as MY_PROFILE.
    SetWindowText(FindControl(save, IDC_PROF_NAME), "my profile");
    // Entry 3 is the letter C, which the settings file must then map to the new profile.
    Choose(save, IDC_PROF_LETTER, 3);
    ClickButton(FindControl(save, IDOK));
    // Saving under a new name closes the options dialog along with the save dialog.
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }, "the options dialog to close"));
    EXPECT_EQ(ReadKey(file_, "MY_PROFILE", "Cursor Type"), "0");
    EXPECT_EQ(ReadKey(file_, "EHLLAPI.Settings", "C"), "MY_PROFILE");
    EXPECT_THAT(ReadKey(file_, "System.Settings", "Profile Names"), testing::HasSubstr("MY_PROFILE"));

    // The title names the profile in use, so finding it proves that the session has switched to
    // the new one.
    dialog = openDialog("Session Profile - MY_PROFILE");
    ASSERT_NE(dialog, nullptr);
    ClickButton(FindControl(dialog, IDC_OPT_LOAD));
    HWND chooser = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] { return (chooser = program_->findWindow(kDialogClass, "Load Session Profile")) != nullptr; },
        "the chooser"));
    TakeScreenshot("options_load_profile");
    HWND list = FindControl(chooser, IDC_PROF_LIST);
    const int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    int other = -1;
    for (int index = 0; index < count; ++index) {
        // The position is searched for, since it depends on which other profiles are listed.
        if (ListText(list, index) == "OTHER") other = index;
    }
    ASSERT_GE(other, 0);
    SendMessage(list, LB_SETCURSEL, other, 0);
    ClickButton(FindControl(chooser, IDOK));
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(chooser); }, "the chooser to close"));
    ASSERT_TRUE(ShowPage(dialog, "Display"));
    // Show Nulls is on in OTHER alone, so a checked box means that the loaded profile has reached
    // the pages of the dialog that was already open.
    EXPECT_EQ(Shown(dialog, IDC_DISP_SHOW_NULLS), "1");
    ClickButton(FindControl(dialog, IDOK));
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }, "the options dialog to close"));
    EXPECT_EQ(ReadKey(file_, "OTHER", "Show Nulls"), "On");

    // The menu opens the same save dialog without the options dialog around it.
    PostMessage(window_, WM_COMMAND, static_cast<WPARAM>(MenuCommandId::SaveProfile), 0);
    ASSERT_TRUE(WaitFor(
        [&] { return (save = program_->findWindow(kDialogClass, "Save Session Profile")) != nullptr; },
        "the save dialog"));
    SetWindowText(FindControl(save, IDC_PROF_NAME), "MY_PROFILE");
    // Tells the dialog that the name was edited, as typing would. The delete button depends on the
    // name: it was disabled for the default profile, and a disabled button ignores clicks.
    SendMessage(save, WM_COMMAND, MAKEWPARAM(IDC_PROF_NAME, CBN_EDITCHANGE),
                reinterpret_cast<LPARAM>(FindControl(save, IDC_PROF_NAME)));
    SendMessage(FindControl(save, IDC_PROF_DELETE), BM_CLICK, 0, 0);
    EXPECT_TRUE(
        WaitFor([&] { return ReadKey(file_, "MY_PROFILE", "Cursor Type") == kNone; }, "the deleted profile"));
    // Deleting has two parts, the section itself and its entry in the list of names; a name left
    // behind would still be offered.
    EXPECT_THAT(ReadKey(file_, "System.Settings", "Profile Names"),
                testing::Not(testing::HasSubstr("MY_PROFILE")));
    // The dialog stays open after a deletion, and its cancel button then reads Close.
    EXPECT_EQ(WindowText(FindControl(save, IDCANCEL)), "Close");
    ClickButton(FindControl(save, IDCANCEL));
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(save); }, "the save dialog to close"));
    stop();
}

TEST_F(OptionsDialog, ACellPickedOnTheScreenGoesIntoThePage) {
    ASSERT_NO_FATAL_FAILURE(start(1));
    HWND dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(ShowPage(dialog, "Entry Assist"));
    RECT client{};
    GetClientRect(window_, &client);
    // The eleventh column of the first row, below the toolbar.
    const int cellWidth = (client.right - client.left) / 80;
    const int toolbar = block_->int32At(offsetof(SessionControlBlock, toolbar.height));
    // Aims past the middle of the cell with index 10. With cells 8 pixels wide, x is 80 + 4 + 2 =
    // 86, which lies between 80 and 87. The toolbar's height is added because it covers the top of
    // the client area.
    ClickAt(window_, cellWidth * 10 + cellWidth / 2 + 2, toolbar + 6);
    // The field starts out empty, so any text in it comes from the click.
    EXPECT_TRUE(WaitFor([&] { return !WindowText(FindControl(dialog, IDC_ENTRY_LEFT)).empty(); },
                        "the picked column"));
    const int picked = std::atoi(WindowText(FindControl(dialog, IDC_ENTRY_LEFT)).c_str());
    // The page counts columns from 1, so 11 is the aim. One column to either side is accepted, as
    // the cell width is just the client width divided by 80 and rounded down.
    EXPECT_GE(picked, 10);
    EXPECT_LE(picked, 12);
    ClickButton(FindControl(dialog, IDCANCEL));
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }, "the dialog to close"));
    stop();
}

}  // namespace
}  // namespace vantro::system_test
