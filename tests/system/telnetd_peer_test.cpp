// The real program as a VT220 behind a real telnet server (tools/with-telnetd): a shell, a pager and a
// full-screen editor, driven with the cursor and function keys.
#include <gmock/gmock.h>

#include <cstdlib>

#include "shared/text.h"
#include "tests/system/harness/harness.h"

namespace vantro::system_test {
namespace {

constexpr std::size_t kWindow = 16;
constexpr std::size_t kCharacterPlane = 19672;
constexpr std::size_t kRowLength = 132;
constexpr int kRows = 24, kColumns = 80;

class TelnetServer : public testing::Test {
protected:
    void SetUp() override {
        const char* port = std::getenv("VANTRO_TELNET_PORT");
        ASSERT_NE(port, nullptr) << "run this test through tools/with-telnetd";
        WriteSettingsFile("[Default]\r\nSession Terminal Type=2\r\nVT Terminal Type=4\r\n");
        program_.emplace(DistPath("VANTRO32.EXE"), std::string("127.0.0.1 ") + port);
        ASSERT_TRUE(block_.waitUntilOpen());
        ASSERT_TRUE(waitForPrompt());
    }

    std::string row(int number) const {
        const ByteView plane = block_.bytesAt(kCharacterPlane + number * kRowLength, kColumns);
        std::string text(plane.begin(), plane.end());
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
    int countRows(std::string_view text) const {
        int count = 0;
        for (int number = 0; number < kRows; ++number) count += row(number) == text;
        return count;
    }
    // A row that holds the prompt alone, its blank trimmed.
    bool waitForPrompt() {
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
    for (int i = 0; i < 3; ++i) press(VK_LEFT);
    TypeText(window(), "X");
    PressKey(window(), VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return countRows("one Xtwo") == 1; }, "the edited line's output"));
    // The line again from the history.
    press(VK_UP);
    PressKey(window(), VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return countRows("one Xtwo") == 2; }, "the recalled line's output"));

    command("read -r key; echo \"$key\" | od -An -c");
    ASSERT_TRUE(waitForRow("$ read -r key", "the command"));
    Sleep(300);
    PressKey(window(), VK_F6);
    PressKey(window(), VK_RETURN);
    EXPECT_TRUE(waitForRow(" 033   [   1   7   ~  \\n", "the bytes of F6"));
}

TEST_F(TelnetServer, LessPagesWithTheCursorKeys) {
    command("seq 1 100 > numbers; less numbers");
    ASSERT_TRUE(WaitFor([&] { return row(0) == "1" && row(22) == "23"; }, "the first page"));
    press(VK_DOWN);
    ASSERT_TRUE(WaitFor([&] { return row(0) == "2" && row(22) == "24"; }, "one line further"));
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
    ASSERT_TRUE(WaitFor([&] { return row(1) == "~" && row(22) == "~"; }, "the empty file"));
    TypeText(window(), "iac");
    press(VK_LEFT);
    TypeText(window(), "b");
    press(VK_RIGHT);
    PressKey(window(), VK_RETURN);
    TypeText(window(), "second");
    // Up keeps the column as far as the shorter line goes.
    press(VK_UP);
    TypeText(window(), "!");
    ASSERT_TRUE(WaitFor([&] { return row(0) == "abc!" && row(1) == "second"; }, "the typed lines"));
    TakeScreenshot("vt-editor");
    PressKey(window(), VK_ESCAPE);
    command(":wq");
    ASSERT_TRUE(waitForPrompt());
    command("od -An -c words");
    EXPECT_TRUE(waitForRow("   a   b   c   !  \\n   s   e   c   o   n   d  \\n", "the file written"));
}

}  // namespace
}  // namespace vantro::system_test
