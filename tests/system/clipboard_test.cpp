// A user marks host text with the mouse and copies it, and pastes text into the fields of a host form.
#include <gmock/gmock.h>

#include <cstddef>

#include "language/ids/selection.h"
#include "shared/function_code.h"
#include "shared/menu_command_id.h"
#include "shared/session_control_block.h"
#include "tests/system/harness/harness.h"
#include "tests/system/practice_host/practice_session.h"

namespace vantro::system_test {
namespace {

// Drives real sessions of the practice host through posted mouse messages and menu commands, and
// checks the result on the system clipboard, in the session's shared block or in the screen rows.
// Two helpers read and replace the clipboard's text and report a clipboard they could not open as
// no value or false, so a WaitFor around them simply tries again. Posted input is handled later by
// the program, so a step that builds on an earlier one first waits for its visible effect.
std::optional<std::string> ClipboardText() {
    if (!OpenClipboard(nullptr)) return std::nullopt;
    std::optional<std::string> text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        // The handle stays the clipboard's own, so the text is copied out while the block is
        // locked and before the clipboard closes.
        text = static_cast<const char*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

// Replaces the whole clipboard: emptying it also drops other formats, such as the cells of an
// earlier copy. False means that it could not be opened or did not take the text.
bool PutClipboardText(std::string_view text) {
    if (!OpenClipboard(nullptr)) return false;
    EmptyClipboard();
    // CF_TEXT ends at a null byte, hence one byte more than the text: "bob" takes 4.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    char* bytes = static_cast<char*>(GlobalLock(block));
    std::copy(text.begin(), text.end(), bytes);
    bytes[text.size()] = '\0';
    GlobalUnlock(block);
    // Once this succeeds the system owns the block, so it is not freed here.
    const bool put = SetClipboardData(CF_TEXT, block) != nullptr;
    CloseClipboard();
    return put;
}

TEST(Clipboard, TextMarkedWithTheMouseIsCopiedAsTextAndAsCells) {
    PracticeSession session;
    ASSERT_TRUE(session.waitForSignOn());
    ASSERT_EQ(session.rowText(0).substr(2, 20), "VANTRO PRACTICE HOST");
    // Known old text, so that the comparison after Copy can only succeed on newly copied text.
    ASSERT_TRUE(PutClipboardText("left over"));

    // Drag from the V to the T of the title.
    PostMessage(session.window(), WM_LBUTTONDOWN, MK_LBUTTON, session.cellPoint(2, 0));
    PostMessage(session.window(), WM_MOUSEMOVE, MK_LBUTTON, session.cellPoint(12, 0));
    // Both end cells count: columns 2 to 21 are the 20 characters of the title.
    PostMessage(session.window(), WM_MOUSEMOVE, MK_LBUTTON, session.cellPoint(21, 0));
    PostMessage(session.window(), WM_LBUTTONUP, 0, session.cellPoint(21, 0));
    const std::size_t marked = offsetof(SessionControlBlock, mouse.marked);
    EXPECT_TRUE(WaitFor([&] { return session.block().int32At(marked) == 1; }, "the marking"));
    TakeScreenshot("clipboard_marked");

    session.command(ToInt(MenuCommandId::Copy));
    EXPECT_TRUE(WaitFor([&] { return ClipboardText() == "VANTRO PRACTICE HOST\r\n"; }, "the copied text"));
    // Copy takes the marking away; waiting for that keeps the next wait for a marking from being
    // met by this one.
    EXPECT_TRUE(WaitFor([&] { return session.block().int32At(marked) == 0; }, "the marking removed"));
    ASSERT_TRUE(OpenClipboard(nullptr));
    // Registering a name again gives the same number in every process, so this finds the format
    // the program registered under that name.
    EXPECT_TRUE(IsClipboardFormatAvailable(RegisterClipboardFormat("GRANITE")));
    CloseClipboard();

    // A double-click marks the word under the pointer.
    PostMessage(session.window(), WM_LBUTTONDOWN, MK_LBUTTON, session.cellPoint(11, 0));
    PostMessage(session.window(), WM_LBUTTONUP, 0, session.cellPoint(11, 0));
    // Column 11 is the first A of PRACTICE, which fills columns 9 to 16, so the marking has to
    // grow both ways from the pointer.
    PostMessage(session.window(), WM_LBUTTONDBLCLK, MK_LBUTTON, session.cellPoint(11, 0));
    PostMessage(session.window(), WM_LBUTTONUP, 0, session.cellPoint(11, 0));
    EXPECT_TRUE(WaitFor([&] { return session.block().int32At(marked) == 1; }, "the marked word"));
    session.command(ToInt(MenuCommandId::Copy));
    EXPECT_TRUE(WaitFor([&] { return ClipboardText() == "PRACTICE\r\n"; }, "the copied word"));

    // Appending puts the new rows behind what the clipboard held.
    PostMessage(session.window(), WM_LBUTTONDOWN, MK_LBUTTON, session.cellPoint(2, 2));
    PostMessage(session.window(), WM_MOUSEMOVE, MK_LBUTTON, session.cellPoint(8, 2));
    PostMessage(session.window(), WM_LBUTTONUP, 0, session.cellPoint(8, 2));
    EXPECT_TRUE(WaitFor([&] { return session.block().int32At(marked) == 1; }, "the second marking"));
    session.command(ToInt(MenuCommandId::CopyAppend));
    // Each copied row ends in CR LF, so the appended row starts on a line of its own.
    EXPECT_TRUE(WaitFor([&] { return ClipboardText() == "PRACTICE\r\nNothing\r\n"; }, "the appended text"));
}

TEST(Clipboard, TextPastedFieldByFieldReachesTheHost) {
    PracticeSession session;
    ASSERT_TRUE(session.waitForSignOn());
    // The tab is the separator that should move the paste from the userid to the password field.
    ASSERT_TRUE(PutClipboardText("alice\tsecret"));

    session.command(ToInt(MenuCommandId::PasteSpecial));
    const HWND dialog = session.program().waitForWindow("#32770", "Paste Special");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(IsWindowEnabled(FindControl(dialog, IDC_SEPARATOR_TAB)));
    // SendMessage returns after the button has handled the click, yet the test polls for the
    // separators' new state.
    SendMessage(FindControl(dialog, IDC_PASTE_SEPARATED), BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(FindControl(dialog, IDC_SEPARATOR_TAB)) != FALSE; },
                        "the separators enabled"));
    TakeScreenshot("paste_special");
    ClickButton(FindControl(dialog, IDOK));

    EXPECT_TRUE(WaitFor([&] { return session.rowText(6).substr(22, 5) == "alice"; }, "the pasted userid"));
    session.command(ToInt(FunctionCode::Enter));
    // The password does not show on the screen, so the paste is judged by the host's answer to
    // Enter.
    EXPECT_TRUE(WaitFor([&] { return session.rowText(4).find("Welcome, ALICE.") != std::string::npos; },
                        "the host's welcome"));
}

TEST(Clipboard, InsertPastesAsABlockWhateverThePasteModeIs) {
    PracticeSession session;
    ASSERT_TRUE(session.waitForSignOn());
    ASSERT_TRUE(PutClipboardText("alice"));
    // Pasting with separators, as Paste Special leaves the session, erases the rest of the field.
    session.command(ToInt(MenuCommandId::PasteSpecial));
    const HWND dialog = session.program().waitForWindow("#32770", "Paste Special");
    ASSERT_NE(dialog, nullptr);
    SendMessage(FindControl(dialog, IDC_PASTE_SEPARATED), BM_CLICK, 0, 0);
    ClickButton(FindControl(dialog, IDOK));
    // The paste must have landed before the clipboard changes, or it could pick up "bob" instead.
    ASSERT_TRUE(WaitFor([&] { return session.rowText(6).substr(22, 5) == "alice"; }, "the pasted userid"));

    // The program may still hold the clipboard open from the paste.
    ASSERT_TRUE(WaitFor([] { return PutClipboardText("bob"); }, "the clipboard"));
    session.command(ToInt(MenuCommandId::Insert));
    // Overtyping would leave "bobce" and a paste that erases the rest only "bob"; all 8 characters
    // show that the old text moved right.
    EXPECT_TRUE(WaitFor([&] { return session.rowText(6).substr(22, 8) == "bobalice"; }, "the inserted text"));
}

TEST(Clipboard, MarkedTextDraggedWithCtrlIsCopiedIntoAnotherField) {
    PracticeSession session;
    ASSERT_TRUE(session.waitForSignOn());
    ASSERT_TRUE(PutClipboardText("bob"));
    session.command(ToInt(MenuCommandId::Paste));
    ASSERT_TRUE(WaitFor([&] { return session.rowText(6).substr(22, 3) == "bob"; }, "the pasted userid"));

    PostMessage(session.window(), WM_LBUTTONDOWN, MK_LBUTTON, session.cellPoint(22, 6));
    PostMessage(session.window(), WM_MOUSEMOVE, MK_LBUTTON, session.cellPoint(24, 6));
    PostMessage(session.window(), WM_LBUTTONUP, 0, session.cellPoint(24, 6));
    const std::size_t marked = offsetof(SessionControlBlock, mouse.marked);
    ASSERT_TRUE(WaitFor([&] { return session.block().int32At(marked) == 1; }, "the marking"));
    // Into the hidden password field, keeping the userid.
    PostMessage(session.window(), WM_LBUTTONDOWN, MK_LBUTTON, session.cellPoint(23, 6));
    // The button went down at column 23, inside the marked columns 22 to 24, so this move drags
    // the text instead of marking anew. Ctrl makes it a copy.
    PostMessage(session.window(), WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, session.cellPoint(22, 8));
    PostMessage(session.window(), WM_LBUTTONUP, MK_CONTROL, session.cellPoint(22, 8));
    EXPECT_TRUE(WaitFor([&] { return session.block().int32At(marked) == 0; }, "the drop"));

    session.command(ToInt(FunctionCode::Enter));
    // BOB in the welcome shows that the drag left the userid in its field.
    EXPECT_TRUE(WaitFor([&] { return session.rowText(4).find("Welcome, BOB.") != std::string::npos; },
                        "the host's welcome"));
}

}  // namespace
}  // namespace vantro::system_test
