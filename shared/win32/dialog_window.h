// A dialog as an object: derive, override what it answers, and run it.
#pragma once

#include <optional>

#include "shared/win32/controls.h"
#include "shared/win32/handles.h"

namespace vantro {

class DialogWindow : Unmovable {
public:
    virtual ~DialogWindow();

    // Gives what `end` was given. The default OK gives IDOK and the default Cancel 0.
    INT_PTR runModal(HWND owner);
    // The object must outlive its window or destroys it with itself.
    HWND createModeless(HWND owner);

    HWND window() const { return window_; }

protected:
    DialogWindow(HMODULE module, const char* templateName) : module_(module), templateName_(templateName) {}

    // Runs after the dialog was centred. The first tab stop gets the focus unless this gives it away.
    virtual void onInit() {}
    virtual void onOk() { end(IDOK); }
    virtual void onCancel() { end(0); }
    // Every command but OK and Cancel.
    virtual void onCommand(int /*id*/, int /*notification*/) {}
    // Sees every message but the initialisation first. An answer keeps it from the routines above.
    virtual std::optional<LRESULT> onMessage(UINT /*message*/, WPARAM, LPARAM) { return std::nullopt; }

    Control control(int id) const { return {window_, id}; }
    void end(INT_PTR result);

private:
    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR initialize(HWND window);
    INT_PTR dispatch(UINT message, WPARAM wParam, LPARAM lParam);

    HMODULE module_;
    const char* templateName_;
    HWND window_ = nullptr;
    bool modal_ = false;
};

}  // namespace vantro
