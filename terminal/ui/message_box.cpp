#include "terminal/ui/message_box.h"

#include "terminal/ui/session_windows.h"

namespace vantro {
namespace {

UINT IconStyle(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information: return MB_ICONINFORMATION;
        case MessageIcon::Warning: return MB_ICONWARNING;
        case MessageIcon::Error: return MB_ICONERROR;
        case MessageIcon::None: break;
    }
    return MB_OK;
}

int RunMessageBox(HWND owner, std::string_view text, std::string_view caption, UINT style) {
    const std::string title =
        caption.empty() ? GetUiString(UiStringId::MessageCaption) : std::string(caption);
    return MessageBox(owner, std::string(text).c_str(), title.c_str(), style);
}

}  // namespace

void ShowMessageOver(HWND owner, std::string_view text, MessageIcon icon, std::string_view caption) {
    RunMessageBox(owner, text, caption, IconStyle(icon));
}

void ShowMessageOver(HWND owner, UiStringId text, MessageIcon icon) {
    ShowMessageOver(owner, GetUiString(text), icon);
}

bool AskYesNo(HWND owner, std::string_view question, std::string_view caption, DefaultAnswer defaultAnswer) {
    const UINT defaultButton = defaultAnswer == DefaultAnswer::No ? MB_DEFBUTTON2 : MB_DEFBUTTON1;
    return RunMessageBox(owner, question, caption, MB_YESNO | MB_ICONQUESTION | defaultButton) == IDYES;
}

void ShowMessage(const Session* session, std::string_view text, MessageIcon icon) {
    if (session && session->isClosed()) return;
    ShowMessageOver(session ? WindowOf(*session) : nullptr, text, icon);
}

void ShowMessage(const Session* session, UiStringId text, MessageIcon icon) {
    ShowMessage(session, GetUiString(text), icon);
}

void PlayBeep(MessageIcon kind) {
    MessageBeep(IconStyle(kind));
}

}  // namespace vantro
