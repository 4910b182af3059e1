#include "shared/win32/dialog_window.h"

namespace vantro {
namespace {

// A dialog procedure returns the answer to these itself, and leaves any other in the window.
bool IsAnsweredDirectly(UINT message) {
    return (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) || message == WM_COMPAREITEM ||
           message == WM_VKEYTOITEM || message == WM_CHARTOITEM;
}

// Owner-drawn controls are measured before the dialog is initialised.
DialogWindow* dialogBeingCreated = nullptr;

}  // namespace

DialogWindow::~DialogWindow() {
    if (!window_) return;
    SetWindowLongPtr(window_, DWLP_USER, 0);
    DestroyWindow(window_);
}

INT_PTR DialogWindow::runModal(HWND owner) {
    modal_ = true;
    dialogBeingCreated = this;
    const INT_PTR result = DialogBox(module_, templateName_, owner, Procedure);
    dialogBeingCreated = nullptr;
    return result == -1 ? 0 : result;
}

HWND DialogWindow::createModeless(HWND owner) {
    modal_ = false;
    dialogBeingCreated = this;
    HWND window = CreateDialog(module_, templateName_, owner, Procedure);
    dialogBeingCreated = nullptr;
    return window;
}

void DialogWindow::end(INT_PTR result) {
    modal_ ? EndDialog(window_, result) : DestroyWindow(window_);
}

INT_PTR CALLBACK DialogWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* dialog = reinterpret_cast<DialogWindow*>(GetWindowLongPtr(window, DWLP_USER));
    if (!dialog && dialogBeingCreated) {
        dialog = std::exchange(dialogBeingCreated, nullptr);
        dialog->window_ = window;
        SetWindowLongPtr(window, DWLP_USER, reinterpret_cast<LONG_PTR>(dialog));
    }
    if (!dialog) return FALSE;
    return message == WM_INITDIALOG ? dialog->initialize(window) : dialog->dispatch(message, wParam, lParam);
}

INT_PTR DialogWindow::initialize(HWND window) {
    if (!(GetWindowLong(window, GWL_STYLE) & WS_CHILD)) CenterWindow(window);
    onInit();
    return !IsChild(window, GetFocus());
}

INT_PTR DialogWindow::dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = window_;
    if (message == WM_NCDESTROY) {
        SetWindowLongPtr(std::exchange(window_, nullptr), DWLP_USER, 0);
        return FALSE;
    }
    if (const std::optional<LRESULT> answer = onMessage(message, wParam, lParam)) {
        if (IsAnsweredDirectly(message)) return *answer;
        SetWindowLongPtr(window, DWLP_MSGRESULT, *answer);
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    switch (LOWORD(wParam)) {
        case IDOK: onOk(); break;
        case IDCANCEL: onCancel(); break;
        default: onCommand(LOWORD(wParam), HIWORD(wParam)); break;
    }
    return TRUE;
}

}  // namespace vantro
