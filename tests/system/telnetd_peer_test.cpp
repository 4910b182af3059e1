// The real program as a VT220 behind a real telnet server (tools/with-telnetd): a shell, a pager and a
// full-screen editor, driven with the cursor and function keys, and a few screens of vttest.
#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "shared/text.h"
#include "tests/system/harness/harness.h"

namespace vantro::system_test {
namespace {

// Types into the program's window and reads the result from the character plane of the shared
// block, so each check covers the way from key to server and back to the screen. The fixture
// writes the settings, starts the program on the port given in the environment and waits for a
// shell prompt. The vttest fixture builds on that and goes on to the menu. Output arrives at its
// own pace, so the tests wait for a known screen before the next key, with short pauses where the
// screen alone does not show that the other side is ready.
constexpr std::size_t kWindow = 16;
constexpr std::size_t kCharacterPlane = 19672;
// Rows lie 132 bytes apart even when only 80 columns are shown, so row 1 starts at 19672 + 132 =
// 19804.
constexpr std::size_t kRowLength = 132;
constexpr int kRows = 24, kColumns = 80;

class TelnetServer : public testing::Test {
protected:
    void SetUp() override {
        const char* port = std::getenv("VANTRO_TELNET_PORT");
        ASSERT_NE(port, nullptr) << "run this test through tools/with-telnetd";
        WriteSettingsFile("[Default]\r\nSession Terminal Type=2\r\nVT Terminal Type=4\r\n");
        // The program is held in an optional so that it can start here, after its settings file
        // has been written.
        program_.emplace(DistPath("VANTRO32.EXE"), std::string("127.0.0.1 ") + port);
        ASSERT_TRUE(block_.waitUntilOpen());
        ASSERT_TRUE(waitForPrompt());
    }

    std::string row(int number, std::size_t width = kColumns) const {
        const ByteView plane = block_.bytesAt(kCharacterPlane + number * kRowLength, width);
        std::string text(plane.begin(), plane.end());
        // Places never written hold nulls. They become blanks first, so that trimming removes them
        // at the end of a row and text compares equal wherever the gaps came from.
        std::ranges::replace(text, '\0', ' ');
        return TrimTrailingBlanks(text);
    }
    // Some row of the screen starts with the text.
    bool hasRow(std::string_view text) const {
        for (int number = 0; number < kRows; ++number) {
            if (row(number).starts_with(text)) return true;
        }
        return false;
    }
    bool anyRowHas(std::string_view text) const {
        for (int number = 0; number < kRows; ++number) {
            if (Contains(row(number), text)) return true;
        }
        return false;
    }
    int countRows(std::string_view text) const {
        int count = 0;
        // The whole trimmed row has to match, so an empty text counts the blank rows.
        for (int number = 0; number < kRows; ++number) count += row(number) == text;
        return count;
    }
    // A row that holds the prompt alone, its blank trimmed.
    bool waitForPrompt() {
        // The row "$ " trims to "$" and counts, while "$ less numbers" does not, so a command
        // still on its line is not taken for a new prompt.
        return WaitFor([&] { return countRows("$") > 0; }, "the shell's prompt");
    }
    bool waitForRow(std::string_view text, std::string_view what) {
        return WaitFor([&] { return hasRow(text); }, what);
    }
    HWND window() const { return static_cast<HWND>(LongToHandle(block_.int32At(kWindow))); }
    // The keys of the cursor block, apart from the keypad's.
    void press(WORD key) { PressKey(window(), key, Shift::Extended); }
    void command(std::string_view line) {
        TypeText(window(), line);
        PressKey(window(), VK_RETURN);
    }

    std::optional<Program> program_;
    SharedSessionBlock block_{0};
};

TEST_F(TelnetServer, TheShellEditsItsLineWithTheCursorKeysAndReadsAFunctionKey) {
    TypeText(window(), "echo one two");
    // Three steps back from the end of "two" put the cursor on its "t", so the X goes in before
    // it.
    for (int i = 0; i < 3; ++i) press(VK_LEFT);
    TypeText(window(), "X");
    PressKey(window(), VK_RETURN);
    // The typed line itself starts with the prompt and is not counted; only the output "one Xtwo"
    // is.
    ASSERT_TRUE(WaitFor([&] { return countRows("one Xtwo") == 1; }, "the edited line's output"));
    // The line again from the history.
    press(VK_UP);
    PressKey(window(), VK_RETURN);
    // The first output is still on the screen, so the recalled line brings the count to two.
    ASSERT_TRUE(WaitFor([&] { return countRows("one Xtwo") == 2; }, "the recalled line's output"));

    command("read -r key; echo \"$key\" | od -An -c");
    ASSERT_TRUE(waitForRow("$ read -r key", "the command"));
    // The echoed command shows that the line was typed, not that read is waiting yet, so the key
    // is held back a little.
    Sleep(300);
    PressKey(window(), VK_F6);
    // read takes a whole line, so Return is needed to hand over the bytes of F6.
    PressKey(window(), VK_RETURN);
    EXPECT_TRUE(waitForRow(" 033   [   1   7   ~  \\n", "the bytes of F6"));
}

TEST_F(TelnetServer, LessPagesWithTheCursorKeys) {
    command("seq 1 100 > numbers; less numbers");
    // The numbers fill rows 0 to 22, and the last row is left to less itself.
    ASSERT_TRUE(WaitFor([&] { return row(0) == "1" && row(22) == "23"; }, "the first page"));
    press(VK_DOWN);
    ASSERT_TRUE(WaitFor([&] { return row(0) == "2" && row(22) == "24"; }, "one line further"));
    // A page is 23 lines, so the top goes from 2 to 25 and the bottom from 24 to 47.
    press(VK_NEXT);
    ASSERT_TRUE(WaitFor([&] { return row(0) == "25" && row(22) == "47"; }, "a page further"));
    press(VK_UP);
    ASSERT_TRUE(WaitFor([&] { return row(0) == "24"; }, "one line back"));
    TakeScreenshot("vt-less");
    TypeText(window(), "q");
    EXPECT_TRUE(waitForPrompt());
}

TEST_F(TelnetServer, TheEditorTakesTextAndCursorKeysAndWritesTheFile) {
    command("vi -u NONE -N words");
    // The editor marks rows past the end of the file with a tilde, so these show an empty file on
    // a drawn screen.
    ASSERT_TRUE(WaitFor([&] { return row(1) == "~" && row(22) == "~"; }, "the empty file"));
    // The "i" starts insert mode and only "ac" is text. Left and "b" make it "abc", and Right
    // moves behind the "c" so that Return does not split the word.
    TypeText(window(), "iac");
    press(VK_LEFT);
    TypeText(window(), "b");
    press(VK_RIGHT);
    PressKey(window(), VK_RETURN);
    TypeText(window(), "second");
    // Up keeps the column as far as the shorter line goes.
    press(VK_UP);
    // The cursor comes from column 6 of "second" and stops behind "abc", so the mark lands at the
    // end of the first line.
    TypeText(window(), "!");
    ASSERT_TRUE(WaitFor([&] { return row(0) == "abc!" && row(1) == "second"; }, "the typed lines"));
    TakeScreenshot("vt-editor");
    // Escape leaves insert mode; without it ":wq" would be typed into the text.
    PressKey(window(), VK_ESCAPE);
    command(":wq");
    ASSERT_TRUE(waitForPrompt());
    command("od -An -c words");
    // The file has 12 bytes, 5 in the first line and 7 in the second with their line ends, so od
    // shows them in one row of 16.
    EXPECT_TRUE(waitForRow("   a   b   c   !  \\n   s   e   c   o   n   d  \\n", "the file written"));
}

// vttest's screens as a VT220 shows them. Each screen is checked once it has come, then Return asks for
// the next.
class Vttest : public TelnetServer {
protected:
    void SetUp() override {
        TelnetServer::SetUp();
        command("vttest");
        ASSERT_TRUE(atMenu());
    }
    bool atMenu() {
        // The question is looked for anywhere in a row, as it need not start at the left edge.
        return WaitFor([&] { return anyRowHas("Enter choice number (0 - 12):"); }, "vttest's menu");
    }
    // vttest drops what was typed before it asks, so each Return waits a moment after the screen came.
    bool next(std::string_view text) {
        Sleep(300);
        PressKey(window(), VK_RETURN);
        return waitForRow(text, text);
    }
};

TEST_F(Vttest, CursorMovementsDrawTheFramesAndTheMarginsInOrder) {
    command("1");
    // A border of stars and pluses round the edge, and a frame of E's in the middle, on 80 and then on
    // 132 columns.
    for (const std::size_t width : {std::size_t{80}, std::size_t{132}}) {
        // The margin on each side of the 60 columns of E's: 10 on 80 columns and 36 on 132. Two of
        // these are the star and the plus, which leaves 8 or 34 blanks.
        const std::size_t frame = (width - 60) / 2;
        const std::vector<std::pair<int, std::string>> rows = {
            {0, std::string(width, '*')},
            {1, "*" + std::string(width - 2, '+') + "*"},
            {8,
             "*+" + std::string(frame - 2, ' ') + std::string(60, 'E') + std::string(frame - 2, ' ') + "+*"},
            {13, "*+" + std::string(frame - 2, ' ') +
                     "E with  one (1) free position around it.    Push <RETURN>  E" +
                     std::string(frame - 2, ' ') + "+*"},
            {22, "*" + std::string(width - 2, '+') + "*"},
            {23, std::string(width, '*')}};
        const auto drawn = [&] {
            return std::ranges::all_of(
                rows, [&](const auto& line) { return row(line.first, width) == line.second; });
        };
        EXPECT_TRUE(
            WaitFor(drawn, Format("the border and the frame on %i columns", static_cast<int>(width))));
        // The wait only tells that some row was wrong, so each is compared again to name the row
        // and show its text.
        for (const auto& [number, text] : rows) EXPECT_EQ(row(number, width), text) << "row " << number;
        TakeScreenshot(Format("vttest-border-%i", static_cast<int>(width)));
        Sleep(300);
        // The first Return brings the 132-column screen and the second the autowrap test.
        PressKey(window(), VK_RETURN);
    }
    // Autowrap mixed with controls: the letters run in order down both margins.
    const auto margins = [](int line) {
        const char letter = static_cast<char>('I' + line);
        return std::string(1, letter) + std::string(78, ' ') + static_cast<char>(std::tolower(letter));
    };
    const auto wrapped = [&] {
        for (int line = 0; line < 18; ++line) {
            if (row(2 + line) != margins(line)) return false;
        }
        return row(0) == "Test of autowrap, mixing control and print characters.";
    };
    EXPECT_TRUE(WaitFor(wrapped, "the letters down both margins"));
    for (int line = 0; line < 18; ++line) EXPECT_EQ(row(2 + line), margins(line));
    // The same on 132 columns.
    Sleep(300);
    PressKey(window(), VK_RETURN);
    // Only the last of the lettered rows is checked, with 130 blanks between its letters to fill
    // 132 columns.
    EXPECT_TRUE(WaitFor([&] { return row(19, 132) == "Z" + std::string(130, ' ') + "z"; }, "132 columns"));
    Sleep(300);
    ASSERT_TRUE(next("Test of cursor-control characters inside ESC sequences."));
    EXPECT_TRUE(WaitFor([&] { return countRows("A B C D E F G H I") == 4; }, "four identical lines"));
    ASSERT_TRUE(next("Test of leading zeros in ESC sequences."));
    EXPECT_TRUE(WaitFor([&] { return row(3) == "This is a correct sentence"; }, "the correct sentence"));
    Sleep(300);
    PressKey(window(), VK_RETURN);
    EXPECT_TRUE(atMenu());
}

TEST_F(Vttest, Vt102InsertsAndDeletesLinesAndCharacters) {
    command("8");
    ASSERT_TRUE(waitForRow("Screen accordion test (Insert & Delete Line). Push <RETURN>", "the accordion"));
    ASSERT_TRUE(next("Top line: A's, bottom line: X's, this line, nothing more. Push <RETURN>"));
    EXPECT_TRUE(WaitFor([&] { return row(0) == std::string(80, 'A') && row(23) == std::string(80, 'X'); },
                        "the A's and the X's"));
    // Of 24 rows, the A's, the X's and the line of instructions are filled, which leaves 21 blank.
    EXPECT_EQ(countRows(""), 21);
    ASSERT_TRUE(next("Test of 'Insert Mode'. The top line should be 'A*** ... ***B'. Push <RETURN>"));
    EXPECT_TRUE(WaitFor([&] { return row(0) == "A" + std::string(78, '*') + "B"; }, "A*** ... ***B"));
    ASSERT_TRUE(next("Test of 'Delete Character'. The top line should be 'AB'. Push <RETURN>"));
    EXPECT_TRUE(WaitFor([&] { return row(0) == "AB"; }, "AB"));
    // The staggered right column: each row one shorter than the one above.
    ASSERT_TRUE(next("The right column should be staggered"));
    // Row 0 has 79 A's, and each row below has the next letter and one place less, down to 56 X's
    // on row 23.
    const auto staggered = [&](int line) { return std::string(79 - line, static_cast<char>('A' + line)); };
    EXPECT_TRUE(WaitFor([&] { return row(23) == staggered(23); }, "the staggered column"));
    for (int line = 0; line < 3; ++line) EXPECT_EQ(row(line), staggered(line));
}

TEST_F(Vttest, TheDeviceAttributesNameAVt220) {
    command("6");
    // The second choice waits for this menu, since an early "4" could be dropped.
    ASSERT_TRUE(WaitFor([&] { return anyRowHas("Menu 6: Terminal Reports/Responses"); }, "the menu"));
    command("4");
    EXPECT_TRUE(waitForRow("Report is: <27> [ ? 6 2 ; 1 ; 2 ; 6 ; 7 ; 8 ; 9 c  VT200 family", "the report"));
}

}  // namespace
}  // namespace vantro::system_test
