#include "terminal/window/session_dialogs.h"

#include "language/ids/session_dialogs.h"
#include "shared/text.h"
#include "terminal/ui/dialog.h"
#include "terminal/ui/language.h"
#include "terminal/ui/message_box.h"
#include "terminal/ui/session_windows.h"

namespace vantro {
namespace {

constexpr int kCloseHelpContext = 31130;
constexpr std::size_t kMaxPasswordLength = 31;

class CloseSessionDialog : public Dialog {
public:
    CloseSessionDialog() : Dialog("DELETSES", kCloseHelpContext) {}
};

class PasswordDialog : public Dialog {
public:
    explicit PasswordDialog(Session& session) : Dialog("PASSWORD", kNoHelp), session_(session) {}

private:
    void onInit() override { control(IDC_PASSWORD_TEXT).limitText(kMaxPasswordLength); }
    void onOk() override {
        session_.profile.password = control(IDC_PASSWORD_TEXT).text().substr(0, kMaxPasswordLength);
        end(IDOK);
    }

    Session& session_;
};

std::string LocalTimeText() {
    char text[64] = {};
    GetTimeFormat(LOCALE_USER_DEFAULT, 0, nullptr, nullptr, text, sizeof text);
    return text;
}

}  // namespace

bool ConfirmCloseSession(HWND owner) {
    return CloseSessionDialog().runModal(owner) == IDOK;
}

void PromptPassword(Session& session) {
    PasswordDialog(session).runModal(WindowOf(session));
}

void ShowHostMessage(Session& session, HGLOBAL text) {
    std::string message;
    {
        const GlobalBlock owned(text);
        const LockedBlock locked(owned.get());
        message = FieldText(AsText(locked.bytes()));
    }
    const std::string hostList = FieldText(session.block().identity.hostList);
    std::string_view rest = hostList;
    const std::string host(NextToken(rest, " \t"));
    const std::string shown = FormatUiString(UiStringId::HostMessage, host, LocalTimeText(), message);
    ShowMessageOver(WindowOf(session), shown, MessageIcon::Information,
                    GetUiString(UiStringId::HostMessageTitle));
}

}  // namespace vantro
