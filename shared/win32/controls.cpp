#include "shared/win32/controls.h"

#include <commctrl.h>

#include <cctype>

#include "shared/text.h"

namespace vantro {
namespace {

constexpr std::string_view kNotInNames = "`~!@#^&*()\\|;:'\",./<>? ";
constexpr UINT_PTR kFilterSubclass = 1;

bool Passes(EditFilter filter, Byte character) {
    if (character == VK_BACK) return true;
    if (filter == EditFilter::Digits) return std::isdigit(character);
    return filter != EditFilter::HexDigits || std::isxdigit(character);
}

LRESULT CALLBACK FilterProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                            DWORD_PTR data) {
    if (message == WM_NCDESTROY) RemoveWindowSubclass(edit, FilterProc, id);
    if (message == WM_CHAR) {
        const auto filter = static_cast<EditFilter>(data);
        const bool isAscii = wParam < 0x80;
        if (!Passes(filter, isAscii ? LowByte(wParam) : '?')) {
            MessageBeep(MB_OK);
            return 0;
        }
        if (filter == EditFilter::Name && isAscii &&
            kNotInNames.find(static_cast<char>(wParam)) != kNotInNames.npos) {
            wParam = '_';
        }
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

}  // namespace

std::string WindowText(HWND window) {
    std::string text(GetWindowTextLength(window), '\0');
    text.resize(GetWindowText(window, text.data(), static_cast<int>(text.size() + 1)));
    return text;
}

void CenterWindow(HWND window) {
    RECT bounds;
    GetWindowRect(window, &bounds);
    const int left = (GetSystemMetrics(SM_CXSCREEN) - (bounds.right - bounds.left)) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - (bounds.bottom - bounds.top)) / 2;
    SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void GrowWindowBy(HWND window, int width, int height) {
    RECT bounds;
    GetWindowRect(window, &bounds);
    SetWindowPos(window, nullptr, 0, 0, bounds.right - bounds.left + width,
                 bounds.bottom - bounds.top + height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT Control::send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return SendMessage(window_, message, wParam, lParam);
}

void Control::setText(std::string_view text) const {
    SetWindowText(window_, std::string(text).c_str());
}

int Control::number() const {
    return ParseInt(text());
}

void Control::setNumber(int number) const {
    setText(std::to_string(number));
}

void Control::limitText(std::size_t length) const {
    send(isCombo() ? CB_LIMITTEXT : EM_LIMITTEXT, length);
}

void Control::setFilter(EditFilter filter) const {
    // A simple combo also has its list as a child, so look for the edit by its class.
    HWND edit = isCombo() ? FindWindowEx(window_, nullptr, "Edit", nullptr) : window_;
    if (!edit) return;
    SetWindowSubclass(edit, FilterProc, kFilterSubclass, static_cast<DWORD_PTR>(filter));
}

bool Control::isChecked() const {
    return send(BM_GETCHECK) == BST_CHECKED;
}

void Control::setChecked(bool checked) const {
    send(BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED);
}

void Control::enable(bool enabled) const {
    EnableWindow(window_, enabled);
}

void Control::show(bool shown) const {
    ShowWindow(window_, shown ? SW_SHOWNA : SW_HIDE);
}

void Control::focus() const {
    SendMessage(GetParent(window_), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(window_), TRUE);
}

RECT Control::bounds() const {
    RECT bounds{};
    GetWindowRect(window_, &bounds);
    MapWindowPoints(nullptr, GetParent(window_), reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

void Control::moveBy(int dx, int dy) const {
    const RECT old = bounds();
    SetWindowPos(window_, nullptr, old.left + dx, old.top + dy, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Control::clearItems() const {
    sendToList(LB_RESETCONTENT, CB_RESETCONTENT);
}

int Control::addItem(std::string_view text) const {
    return static_cast<int>(sendToList(LB_ADDSTRING, CB_ADDSTRING, 0, std::string(text).c_str()));
}

void Control::insertItem(int index, std::string_view text) const {
    sendToList(LB_INSERTSTRING, CB_INSERTSTRING, index, std::string(text).c_str());
}

void Control::removeItem(int index) const {
    sendToList(LB_DELETESTRING, CB_DELETESTRING, index);
}

void Control::setItems(std::span<const std::string> items) const {
    clearItems();
    for (const std::string& item : items) addItem(item);
}

void Control::addLines(std::string_view lines) const {
    for (const std::string& line : SplitWords(lines, "\r")) addItem(line);
}

int Control::itemCount() const {
    return static_cast<int>(sendToList(LB_GETCOUNT, CB_GETCOUNT));
}

std::string Control::itemText(int index) const {
    const LRESULT length = sendToList(LB_GETTEXTLEN, CB_GETLBTEXTLEN, index);
    if (length <= 0) return {};
    std::string text(length, '\0');
    text.resize(sendToList(LB_GETTEXT, CB_GETLBTEXT, index, text.data()));
    return text;
}

std::optional<int> Control::findItem(std::string_view text) const {
    const LRESULT index = sendToList(LB_FINDSTRINGEXACT, CB_FINDSTRINGEXACT, -1, std::string(text).c_str());
    return index < 0 ? std::nullopt : std::optional<int>(index);
}

std::optional<int> Control::selection() const {
    const LRESULT index = sendToList(LB_GETCURSEL, CB_GETCURSEL);
    return index < 0 ? std::nullopt : std::optional<int>(index);
}

std::optional<std::string> Control::selectedText() const {
    const std::optional<int> index = selection();
    return index ? std::optional(itemText(*index)) : std::nullopt;
}

void Control::select(int index) const {
    sendToList(LB_SETCURSEL, CB_SETCURSEL, index);
}

bool Control::isCombo() const {
    char name[16] = "";
    GetClassName(window_, name, sizeof name);
    return EqualsIgnoringCase(name, "ComboBox");
}

LRESULT Control::sendToList(UINT listMessage, UINT comboMessage, WPARAM wParam, const void* data) const {
    return send(isCombo() ? comboMessage : listMessage, wParam, reinterpret_cast<LPARAM>(data));
}

void CheckRadioGroup(HWND dialog, std::span<const int> ids, int checked) {
    for (const int id : ids) Control(dialog, id).setChecked(id == checked);
}

int GetRadioGroupIndex(HWND dialog, std::span<const int> ids) {
    for (std::size_t index = 0; index < ids.size(); ++index) {
        if (Control(dialog, ids[index]).isChecked()) return static_cast<int>(index);
    }
    return 0;
}

}  // namespace vantro
