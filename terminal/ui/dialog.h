// A dialog of the language library, with its Help button and F1.
#pragma once

#include "language/ids/common.h"
#include "shared/ui_string_id.h"
#include "shared/win32/dialog_window.h"

namespace vantro {

class Dialog : public DialogWindow {
protected:
    static constexpr int kNoHelp = 0;

    Dialog(const char* templateName, int helpContext);

    virtual void onHelp();
    // An override passes on what it does not answer.
    std::optional<LRESULT> onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Beeps, says what is wrong, and puts the focus where it can be mended.
    void complain(UiStringId text, int controlId) const;

private:
    int helpContext_;
};

}  // namespace vantro
