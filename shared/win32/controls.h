// Reading and setting the controls of a dialog.
#pragma once

#include <windows.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vantro {

std::string WindowText(HWND window);
void CenterWindow(HWND window);

enum class EditFilter { None, Digits, HexDigits, Name };

// A control of a dialog. The list routines serve list boxes and combo boxes alike.
class Control {
public:
    Control(HWND dialog, int id) : window_(GetDlgItem(dialog, id)) {}

    HWND window() const { return window_; }
    LRESULT send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    std::string text() const { return WindowText(window_); }
    void setText(std::string_view text) const;
    int number() const;
    void setNumber(int number) const;
    void limitText(std::size_t length) const;
    // Digits and HexDigits beep at other characters; Name turns punctuation into underscores.
    void setFilter(EditFilter filter) const;

    bool isChecked() const;
    void setChecked(bool checked) const;

    void enable(bool enabled) const;
    void show(bool shown) const;
    // Also selects the text of an edit control.
    void focus() const;

    // In the dialog's client coordinates.
    RECT bounds() const;
    void moveBy(int dx, int dy) const;

    void clearItems() const;
    // Gives the new item's index.
    int addItem(std::string_view text) const;
    void insertItem(int index, std::string_view text) const;
    void removeItem(int index) const;
    void setItems(std::span<const std::string> items) const;
    // One item for each carriage-return separated line.
    void addLines(std::string_view lines) const;
    int itemCount() const;
    std::string itemText(int index) const;
    // The whole text must match, whatever its case.
    std::optional<int> findItem(std::string_view text) const;
    std::optional<int> selection() const;
    std::optional<std::string> selectedText() const;
    // -1 selects nothing.
    void select(int index) const;

private:
    bool isCombo() const;
    LRESULT sendToList(UINT listMessage, UINT comboMessage, WPARAM wParam = 0,
                       const void* data = nullptr) const;

    HWND window_;
};

// Checks the button with the id `checked` and unchecks the others.
void CheckRadioGroup(HWND dialog, std::span<const int> ids, int checked);
// 0 when none is checked.
int GetRadioGroupIndex(HWND dialog, std::span<const int> ids);

void GrowWindowBy(HWND window, int width, int height);

}  // namespace vantro
