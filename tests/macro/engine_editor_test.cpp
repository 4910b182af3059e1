#include <windows.h>

#include <gmock/gmock.h>

#include <fstream>

#include "macro/editor/macro_editor.h"
#include "shared/system_settings.h"
#include "terminal/ui/language.h"

namespace vantro {
namespace {

constexpr char kTitle[] = "Test Basic Editor";

class NoMacros final : public MacroEditorHost {
public:
    std::optional<int> runMacroText(std::string_view, std::string_view text) override {
        ran = std::string(text);
        return std::nullopt;
    }
    void interruptMacro() override {}
    void continueMacro() override {}
    void endMacro() override {}
    bool macroRunning() const override { return false; }
    bool macroStopped() const override { return false; }

    std::string ran;
};

// Answers the editor's message box, once it shows, with the button.
void AnswerQuestionWith(int button) {
    static int answer;
    answer = button;
    SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR timer, DWORD) {
        const HWND box = FindWindow("#32770", nullptr);
        if (!box) return;
        KillTimer(nullptr, timer);
        PostMessage(box, WM_COMMAND, answer, 0);
    });
}

std::string TextOf(HWND edit) {
    char text[256] = "";
    GetWindowText(edit, text, sizeof text);
    return text;
}

class MacroEditorTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        WritePrivateProfileString(kSystemSection, "NLS", "..\\dist\\ENGLISH", "VANTRO.INI");
        ASSERT_TRUE(LoadNlsLibrary());
    }
    void SetUp() override {
        editor_ = MacroEditor::Create(kTitle, host_);
        ASSERT_TRUE(editor_);
        std::ofstream("first.scb", std::ios::binary) << "Sub Main\r\nEnd Sub\r\n";
        std::ofstream("second.scb", std::ios::binary) << "' second\r\n";
    }
    void TearDown() override {
        if (editor_) {
            AnswerQuestionWith(IDNO);
            editor_->close();
        }
    }
    HWND visibleEdit() const {
        for (HWND child = FindWindowEx(editor_->window(), nullptr, "EDIT", nullptr); child;
             child = FindWindowEx(editor_->window(), child, "EDIT", nullptr)) {
            if (IsWindowVisible(child)) return child;
        }
        return nullptr;
    }

    NoMacros host_;
    std::unique_ptr<MacroEditor> editor_;
};

TEST_F(MacroEditorTest, UnsavedTextIsNotLostWithoutAsking) {
    editor_->show(true);
    ASSERT_TRUE(editor_->open("first.scb"));
    EXPECT_EQ(TextOf(visibleEdit()), "Sub Main\r\nEnd Sub\r\n");
    // As typing does.
    SendMessage(visibleEdit(), EM_SETSEL, 0, -1);
    SendMessage(visibleEdit(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("changed"));

    // With one sheet, another file would replace the changed text: cancelling keeps it.
    AnswerQuestionWith(IDCANCEL);
    EXPECT_FALSE(editor_->open("second.scb"));
    EXPECT_EQ(TextOf(visibleEdit()), "changed");

    // Letting it go opens the other file in its place.
    AnswerQuestionWith(IDNO);
    EXPECT_TRUE(editor_->open("second.scb"));
    EXPECT_EQ(TextOf(visibleEdit()), "' second\r\n");
}

TEST_F(MacroEditorTest, SeveralSheetsKeepEachFileAndAFileJustOpenedIsNotChanged) {
    editor_->setMultiSheet(true);
    ASSERT_TRUE(editor_->open("first.scb"));
    ASSERT_TRUE(editor_->open("second.scb"));
    // Neither sheet has changes, so closing asks nothing (an unexpected question would hang the test).
    editor_->close();
    editor_.reset();
}

TEST_F(MacroEditorTest, AFileThatCannotBeReadIsNotOpened) {
    AnswerQuestionWith(IDOK);
    EXPECT_FALSE(editor_->open("missing.scb"));
}

}  // namespace
}  // namespace vantro
