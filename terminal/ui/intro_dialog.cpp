#include "terminal/ui/intro_dialog.h"

#include "language/ids/intro.h"
#include "terminal/ui/dialog.h"
#include "terminal/ui/language.h"

namespace vantro {
namespace {

constexpr int kIntroHelpContext = 31110;
constexpr int kAboutHelpContext = 31100;
constexpr UINT_PTR kCloseTimer = 3;
constexpr UINT kCloseDelayMs = 5000;

// A language leaves a line out by giving it a text that begins with a blank.
bool IsAbsent(const std::string& text) {
    return text.empty() || text.front() == ' ';
}

// The dialog's own font, larger and bold.
OwnedFont MakeTitleFont(HWND dialog) {
    LOGFONT font{};
    GetObject(reinterpret_cast<HFONT>(SendMessage(dialog, WM_GETFONT, 0, 0)), sizeof font, &font);
    font.lfHeight = font.lfHeight * 3 / 2;
    font.lfWeight = FW_BOLD;
    return OwnedFont(CreateFontIndirect(&font));
}

int TopOf(HWND dialog, int control) {
    return Control(dialog, control).bounds().top;
}

class IntroDialog : public Dialog {
public:
    IntroDialog(const char* templateName, int helpContext, bool fromAutomation = false)
        : Dialog(templateName, helpContext), fromAutomation_(fromAutomation) {}

protected:
    void onInit() override {
        HWND dialog = window();
        const std::string second = GetUiString(UiStringId::AboutSecondLine);
        const std::string third = GetUiString(UiStringId::AboutThirdLine);

        int gap = 0;
        if (IsAbsent(second)) {
            control(IDC_INTRO_SECOND_LINE).show(false);
            gap = TopOf(dialog, IDC_INTRO_THIRD_LINE) - TopOf(dialog, IDC_INTRO_SECOND_LINE);
        } else {
            control(IDC_INTRO_SECOND_LINE).setText(second);
        }
        if (IsAbsent(third)) {
            control(IDC_INTRO_THIRD_LINE).show(false);
            gap += TopOf(dialog, IDC_INTRO_VERSION) - TopOf(dialog, IDC_INTRO_THIRD_LINE);
        } else {
            control(IDC_INTRO_THIRD_LINE).setText(third);
            MoveDialogItem(dialog, IDC_INTRO_THIRD_LINE, 0, -gap);
        }
        if (gap != 0) {
            ResizeDialogItem(dialog, IDC_INTRO_FRAME, 0, -gap);
            for (const int below : {IDC_INTRO_VERSION, IDC_INTRO_COPYRIGHT, IDOK, IDCANCEL})
                MoveDialogItem(dialog, below, 0, -gap);
            ResizeDialogItem(dialog, 0, 0, -gap);
        }

        std::string title = GetUiString(UiStringId::ProgramTitle);
        if (fromAutomation_) title += GetUiString(UiStringId::AutomationTitleSuffix);
        control(IDC_INTRO_TITLE).setText(title);
        titleFont_ = MakeTitleFont(dialog);
        control(IDC_INTRO_TITLE).send(WM_SETFONT, reinterpret_cast<WPARAM>(titleFont_.get()), FALSE);
        control(IDC_INTRO_TAGLINE).setText(GetUiString(UiStringId::AboutTagline));
        control(IDC_INTRO_VERSION).setText(GetUiString(UiStringId::AboutVersion));
        control(IDC_INTRO_COPYRIGHT).setText(GetUiString(UiStringId::AboutCopyright));
        CenterWindow(dialog);
    }

private:
    bool fromAutomation_;
    OwnedFont titleFont_;
};

class StartupDialog : public IntroDialog {
public:
    StartupDialog() : IntroDialog("INTRODUC", kIntroHelpContext) {}

protected:
    void onInit() override {
        IntroDialog::onInit();
        SetTimer(window(), kCloseTimer, kCloseDelayMs, nullptr);
    }

    std::optional<LRESULT> onMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_TIMER && wParam == kCloseTimer) {
            KillTimer(window(), kCloseTimer);
            PostMessage(window(), WM_COMMAND, IDOK, 0);
            return 0;
        }
        if (message == WM_DESTROY) KillTimer(window(), kCloseTimer);
        return IntroDialog::onMessage(message, wParam, lParam);
    }

    void onOk() override { end(1); }
};

}  // namespace

bool ShowIntroDialog(HWND owner) {
    StartupDialog dialog;
    return dialog.runModal(owner) != 0;
}

void ShowAboutBox(HWND owner, bool fromAutomation) {
    IntroDialog dialog("ABOUT", kAboutHelpContext, fromAutomation);
    dialog.runModal(owner);
}

void MoveDialogItem(HWND dialog, int control, int dx, int dy) {
    if (GetDlgItem(dialog, control)) Control(dialog, control).moveBy(dx, dy);
}

void ResizeDialogItem(HWND dialog, int control, int dw, int dh) {
    HWND window = control == 0 ? dialog : GetDlgItem(dialog, control);
    if (window) GrowWindowBy(window, dw, dh);
}

}  // namespace vantro
