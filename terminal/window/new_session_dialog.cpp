#include "terminal/window/new_session_dialog.h"

#include <array>
#include <string>

#include "config/settings/settings_file.h"
#include "engine/frontend.h"
#include "engine/session_table.h"
#include "engine/win32/sockets.h"
#include "language/ids/session_dialogs.h"
#include "shared/features.h"
#include "shared/text.h"
#include "terminal/ui/dialog.h"
#include "terminal/ui/session_windows.h"
#include "terminal/ui/variant.h"
#include "terminal/window/host_port.h"
#include "terminal/window/model_choices.h"
#include "terminal/window/session_profiles.h"
#include "terminal/window/session_window.h"
#include "terminal/window/start_queue.h"

namespace vantro {
namespace {

constexpr int kHelpContext = 31120;
constexpr std::size_t kMaxHostLength = 127;
constexpr int kMaxPort = 65535;
// wParam: the user changed the type; lParam: the list of profiles is to be filled again.
constexpr UINT kRefreshMessage = WM_USER + 200;

constexpr std::array<int, 3> kTypeButtons = {IDC_NEW_SESSION_TYPE1, IDC_NEW_SESSION_TYPE2,
                                             IDC_NEW_SESSION_TYPE3};

struct TypeChoice {
    SessionType type;
    const char* label;
};

constexpr TypeChoice kTypeChoices[] = {
    {SessionType::TerminalTelnet, "&VT (VT52 -> VT420)"},
    {SessionType::Terminal3270, "&3270"},
    {SessionType::Terminal5250, "&5250"},
};

// What the last session started from the dialog was, for the next time it opens.
struct Remembered {
    std::string profile;
    std::string host;
    int port = 0;
} remembered;

class NewSessionDialog : public Dialog {
public:
    NewSessionDialog(std::optional<SessionType> preselected, SessionType shown)
        : Dialog("CREATSES", kHelpContext),
          preselected_(preselected),
          requested_(preselected),
          shownType_(shown) {}

private:
    void onInit() override;
    void onOk() override;
    void onCancel() override;
    void onCommand(int id, int notification) override;
    std::optional<LRESULT> onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    Session& session() const { return *session_; }
    void readProfile(const std::string& name);
    void refresh(bool typeChangedByUser, bool refillProfiles);
    void fillProfiles();
    void fillModels();
    std::optional<SessionType> checkedType() const;
    void onProfileChosen(bool start);
    void start();
    void remember();

    std::optional<SessionType> preselected_;
    // Wins over the type that a profile was stored with: the preselected one, then the one the user checks.
    std::optional<SessionType> requested_;
    SessionType shownType_;
    Session* session_ = nullptr;
    std::vector<SessionType> buttonTypes_;
};

void NewSessionDialog::readProfile(const std::string& name) {
    ReadSessionProfile(session(), name, requested_);
}

void NewSessionDialog::onInit() {
    EndStartQueue();
    session_ = NewSessionControlBlock();
    if (!session_) return end(0);
    session().block().header.taken = 1;
    session().profile.type = shownType_;
    if (preselected_ || remembered.profile.empty()) readProfile(kDefaultSection);

    control(IDC_NEW_SESSION_HOST).setItems(HostHistory());
    control(IDC_NEW_SESSION_HOST).limitText(kMaxHostLength);
    control(IDC_NEW_SESSION_PORT).setFilter(EditFilter::Digits);
    control(IDC_NEW_SESSION_PORT).setNumber(session().profile.ipPort);
    if (!preselected_ && !remembered.profile.empty()) {
        readProfile(remembered.profile);
        session().profile.gatewayName = remembered.host;
        if (remembered.port != 0) session().profile.ipPort = remembered.port;
    }

    for (const TypeChoice& choice : kTypeChoices) {
        if (!IsEnabled(choice.type)) continue;
        control(kTypeButtons[buttonTypes_.size()]).setText(choice.label);
        buttonTypes_.push_back(choice.type);
    }
    for (std::size_t button = buttonTypes_.size(); button < kTypeButtons.size(); ++button)
        control(kTypeButtons[button]).show(false);
    control(IDC_NEW_SESSION_OPTIONS).enable(false);

    SetProgramShowCommand(SW_SHOWNORMAL);
    PostMessage(window(), kRefreshMessage, 0, 1);
    DestroySplashWindow();
}

std::optional<SessionType> NewSessionDialog::checkedType() const {
    for (std::size_t button = 0; button < buttonTypes_.size(); ++button) {
        if (control(kTypeButtons[button]).isChecked()) return buttonTypes_[button];
    }
    return std::nullopt;
}

void NewSessionDialog::refresh(bool typeChangedByUser, bool refillProfiles) {
    Profile& profile = session().profile;
    const std::span<const int> buttons = std::span(kTypeButtons).first(buttonTypes_.size());
    if (!typeChangedByUser) {
        const auto shown = std::find(buttonTypes_.begin(), buttonTypes_.end(), profile.type);
        const std::size_t index = shown != buttonTypes_.end() ? shown - buttonTypes_.begin() : 0;
        if (!buttons.empty()) CheckRadioGroup(window(), buttons, buttons[index]);
    } else if (const std::optional<SessionType> type = checkedType()) {
        requested_ = type;
        readProfile(kDefaultSection);
        control(IDC_NEW_SESSION_HOST).setText(profile.gatewayName);
    }
    if (refillProfiles) fillProfiles();
    fillModels();
    const Control profiles = control(IDC_NEW_SESSION_PROFILES);
    profiles.select(
        profiles.findItem(IsDefaultName(profile.name) ? kDefaultListName : profile.name).value_or(0));
    if (!typeChangedByUser) {
        control(IDC_NEW_SESSION_HOST).setText(profile.gatewayName);
        control(IDC_NEW_SESSION_HOST).focus();
        control(IDC_NEW_SESSION_PORT).setNumber(profile.ipPort);
    }
}

void NewSessionDialog::fillProfiles() {
    const Control profiles = control(IDC_NEW_SESSION_PROFILES);
    profiles.clearItems();
    profiles.addItem(kDefaultListName);
    for (const std::string& name : ProfileNameList(kProfileNamesKey, false, session().profile.type))
        profiles.addItem(name);
    profiles.select(0);
}

void NewSessionDialog::fillModels() {
    const Control models = control(IDC_NEW_SESSION_MODELS);
    models.clearItems();
    for (const char* model : ModelChoices(session().profile.type)) models.addItem(model);
    models.select(ModelChoiceIndex(session().profile));
}

void NewSessionDialog::remember() {
    remembered = {session().profile.name, session().profile.gatewayName, session().profile.ipPort};
}

void NewSessionDialog::start() {
    remember();
    StartNewSession(session());
    end(IDOK);
}

void NewSessionDialog::onOk() {
    Profile& profile = session().profile;
    const std::string host = control(IDC_NEW_SESSION_HOST).text();
    if (!StringHasText(host)) return complain(UiStringId::RequiredFieldEmpty, IDC_NEW_SESSION_HOST);
    const std::optional<int> model = control(IDC_NEW_SESSION_MODELS).selection();
    if (!model) return complain(UiStringId::RequiredFieldEmpty, IDC_NEW_SESSION_MODELS);

    // An empty port box leaves the profile's port.
    if (const int port = control(IDC_NEW_SESSION_PORT).number(); port > 0 && port <= kMaxPort)
        profile.ipPort = port;
    const HostAndPort typed = ParseHostPort(host);
    profile.gatewayName = typed.host;
    if (typed.port) profile.ipPort = *typed.port;
    if (const std::optional<SessionType> type = checkedType()) profile.type = *type;
    ApplyModelChoice(profile, *model);
    start();
}

void NewSessionDialog::onCancel() {
    session().block().header.taken = 0;
    HWND window = WindowOf(session());
    if (!AnotherSessionExists(session())) {
        // The program ends when this was the hidden first window.
        if (window) PostMessage(window, WM_CLOSE, ToInt(CloseReason::User), 0);
    } else if (window) {
        DestroyWindow(window);
    } else {
        FreeSessionControlBlock(session());
    }
    end(0);
}

void NewSessionDialog::onProfileChosen(bool startNow) {
    const std::optional<std::string> name = control(IDC_NEW_SESSION_PROFILES).selectedText();
    if (!name) return complain(UiStringId::NoProfileSelected, IDC_NEW_SESSION_PROFILES);
    readProfile(*name);
    if (startNow) return start();
    refresh(false, false);
    control(IDC_NEW_SESSION_HOST).focus();
}

void NewSessionDialog::onCommand(int id, int notification) {
    if (id == IDC_NEW_SESSION_PROFILES && notification == LBN_SELCHANGE) return onProfileChosen(false);
    if (id == IDC_NEW_SESSION_PROFILES && notification == LBN_DBLCLK) return onProfileChosen(true);
    const bool isTypeButton = std::find(kTypeButtons.begin(), kTypeButtons.end(), id) != kTypeButtons.end();
    if (isTypeButton && notification == BN_CLICKED && checkedType() != session().profile.type)
        refresh(true, true);
}

std::optional<LRESULT> NewSessionDialog::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != kRefreshMessage) return Dialog::onMessage(message, wParam, lParam);
    refresh(wParam != 0, lParam != 0);
    return 0;
}

}  // namespace

void RunNewSessionDialog(Session& over, std::optional<SessionType> preselected) {
    NewSessionDialog dialog(preselected, preselected.value_or(over.type()));
    dialog.runModal(WindowOf(over));
}

}  // namespace vantro
