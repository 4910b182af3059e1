#include "terminal/ui/dialog.h"

#include "terminal/ui/help.h"
#include "terminal/ui/language.h"
#include "terminal/ui/message_box.h"
#include "terminal/ui/messages.h"

namespace vantro {

Dialog::Dialog(const char* templateName, int helpContext)
    : DialogWindow(LanguageModule(), templateName), helpContext_(helpContext) {}

void Dialog::onHelp() {
    if (helpContext_ != kNoHelp) ShowHelp(window(), helpContext_);
}

std::optional<LRESULT> Dialog::onMessage(UINT message, WPARAM wParam, LPARAM) {
    if (message != UM_HELP && (message != WM_COMMAND || LOWORD(wParam) != IDC_HELP_BUTTON))
        return std::nullopt;
    onHelp();
    return 0;
}

void Dialog::complain(UiStringId text, int controlId) const {
    PlayBeep();
    ShowMessageOver(window(), text, MessageIcon::Information);
    control(controlId).focus();
}

}  // namespace vantro
