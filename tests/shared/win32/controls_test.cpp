/*
 * Checks the character filters of Control on real windows, created afresh for each test under a
 * parent that is not shown. Characters go straight to the edit field as messages, and the text
 * left in the field shows what the filter let through or changed.
 */
#include "shared/win32/controls.h"

#include <gmock/gmock.h>

namespace vantro {
namespace {

constexpr int kComboId = 10;
constexpr int kEditId = 11;

// The filters act on WM_CHAR, as the keyboard sends it to the edit field.
std::string Typed(HWND edit, std::string_view characters) {
    // The cast keeps a character above 127 from reaching the message as a negative number.
    for (const char character : characters)
        SendMessage(edit, WM_CHAR, static_cast<unsigned char>(character), 0);
    return WindowText(edit);
}

class EditFilters : public testing::Test {
protected:
    void SetUp() override {
        parent_ = CreateWindow("STATIC", "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
        CreateWindow("COMBOBOX", "", WS_CHILD | CBS_DROPDOWN, 0, 0, 200, 100, parent_,
                     reinterpret_cast<HMENU>(kComboId), nullptr, nullptr);
        CreateWindow("EDIT", "", WS_CHILD, 0, 0, 200, 20, parent_, reinterpret_cast<HMENU>(kEditId), nullptr,
                     nullptr);
    }
    void TearDown() override { DestroyWindow(parent_); }

    HWND parent_ = nullptr;
};

TEST_F(EditFilters, ANameInAComboBoxGetsUnderscoresForPunctuationAndBlanks) {
    const Control combo(parent_, kComboId);
    combo.setFilter(EditFilter::Name);
    // The filter is set on the combo box, but typing goes to its child, the edit field.
    EXPECT_EQ(Typed(GetWindow(combo.window(), GW_CHILD), "My host.1 (test)"), "My_host_1__test_");
}

TEST_F(EditFilters, DigitAndHexFiltersLetOnlyTheirDigitsAndBackspaceThrough) {
    const Control edit(parent_, kEditId);
    edit.setFilter(EditFilter::Digits);
    // The letter and the hyphen are dropped, leaving 123; the backspace then takes the 3 away.
    EXPECT_EQ(Typed(edit.window(), "1a2-3\b"), "12");
    edit.setText("");
    edit.setFilter(EditFilter::HexDigits);
    EXPECT_EQ(Typed(edit.window(), "0fFgx9"), "0fF9");
}

}  // namespace
}  // namespace vantro
