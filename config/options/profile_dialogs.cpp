#include "config/options/profile_dialogs.h"

#include <algorithm>

#include "config/dde/progman_items.h"
#include "config/options/settings_apply.h"
#include "config/settings/settings_file.h"
#include "language/ids/options.h"
#include "shared/features.h"
#include "shared/profile_publish.h"
#include "shared/profile_records.h"
#include "shared/system_settings.h"
#include "shared/text.h"
#include "shared/win32/controls.h"
#include "shared/win32/ini_section.h"
#include "terminal/ui/dialog.h"
#include "terminal/ui/language.h"
#include "terminal/ui/message_box.h"
#include "terminal/ui/session_windows.h"
#include "terminal/ui/window_menu.h"

namespace vantro {
namespace {

constexpr int kChooserHelp = 31200;
constexpr int kSaveHelp = 31190;
constexpr std::size_t kLongestName = 29;
constexpr char kLetterSection[] = "EHLLAPI.Settings";
// The characters that a name cannot hold, as the name filter of the combo box turns them.
constexpr std::string_view kNotInNames = "`~!@#^&*()\\|;:'\",./<>? ";

std::string FilteredName(std::string_view typed) {
    std::string name(typed.substr(0, kLongestName));
    std::replace_if(
        name.begin(), name.end(), [](char c) { return kNotInNames.find(c) != kNotInNames.npos; }, '_');
    return name;
}

std::string ListForm(std::string_view section) {
    return IsDefaultName(section) ? std::string(kDefaultListName) : std::string(section);
}

std::optional<SessionType> ClassFilter(const NameListRequest& request) {
    if (!request.classFilter || !request.session) return std::nullopt;
    return request.session->type();
}

class ChooseNameDialog : public Dialog {
public:
    explicit ChooseNameDialog(NameListRequest& request)
        : Dialog("LOADPROF", kChooserHelp), request_(request) {}

private:
    void onInit() override {
        SetWindowText(window(), GetUiString(request_.title).c_str());
        FillProfileNameList(window(), IDC_PROF_LIST, LB_ADDSTRING, request_.listKey, request_.showDefault,
                            ClassFilter(request_));
        if (control(IDC_PROF_LIST).itemCount() > 0) control(IDC_PROF_LIST).select(0);
    }

    void onOk() override {
        const std::optional<std::string> chosen = control(IDC_PROF_LIST).selectedText();
        if (!chosen) return complain(UiStringId::NoProfileSelected, IDC_PROF_LIST);
        request_.chosen = *chosen;
        end(IDOK);
    }

    void onCancel() override {
        request_.chosen.clear();
        end(0);
    }

    void onCommand(int id, int notification) override {
        if (id == IDC_PROF_LIST && notification == LBN_DBLCLK) onOk();
    }

    NameListRequest& request_;
};

// What the two save dialogs share: the name combo, its filter and the state of its buttons.
class NameDialog : public Dialog {
protected:
    using Dialog::Dialog;

    void setUpNameCombo() const {
        const Control name = control(IDC_PROF_NAME);
        name.limitText(kLongestName);
        name.setFilter(EditFilter::Name);
    }

    std::string typedName() const {
        const Control name = control(IDC_PROF_NAME);
        if (const std::optional<std::string> selected = name.selectedText(); selected && name.text().empty())
            return *selected;
        return name.text();
    }

    // OK needs a name; deleting needs one other than the default profile's.
    void evaluateButtons() const {
        const std::string name = typedName();
        const bool hasName = !name.empty();
        control(IDOK).enable(hasName);
        control(IDC_PROF_PROGMAN).enable(hasName);
        control(IDC_PROF_DELETE).enable(hasName && !IsDefaultName(name));
    }

    // The combo's entry equal to the typed name, ignoring case, and never one that only begins with it.
    std::optional<int> listedEntry(std::string_view name) const {
        return control(IDC_PROF_NAME).findItem(name);
    }
};

class SaveNameDialog : public NameDialog {
public:
    explicit SaveNameDialog(NameListRequest& request)
        : NameDialog("SAVEPROF", kSaveHelp), request_(request) {}

private:
    void onInit() override {
        SetWindowText(window(), GetUiString(request_.title).c_str());
        for (int hidden : {IDC_PROF_WINDOW, IDC_PROF_PROGMAN, IDC_PROF_LETTER, IDC_PROF_LETTER_LABEL,
                           IDC_PROF_LETTER_HINT})
            control(hidden).show(false);
        setUpNameCombo();
        FillProfileNameList(window(), IDC_PROF_NAME, CB_ADDSTRING, request_.listKey, request_.showDefault);
        evaluateButtons();
    }

    void onOk() override {
        const std::string name = ToUpper(FilteredName(typedName()));
        if (!StringHasText(name)) return complain(UiStringId::NameRequired, IDC_PROF_NAME);
        UpdateProfileNameList(request_.listKey, name, true);
        request_.chosen = name;
        end(IDOK);
    }

    void onCommand(int id, int notification) override {
        if (id == IDC_PROF_NAME) {
            if (notification == CBN_DBLCLK) return onOk();
            if (notification == CBN_EDITCHANGE || notification == CBN_SELCHANGE) evaluateButtons();
            return;
        }
        if (id != IDC_PROF_DELETE) return;
        const std::string name = typedName();
        if (!StringHasText(name)) return complain(UiStringId::NameRequired, IDC_PROF_NAME);
        const std::optional<int> entry = listedEntry(name);
        if (!entry) return;
        const std::string listed = control(IDC_PROF_NAME).itemText(*entry);
        UpdateProfileNameList(request_.listKey, listed, false);
        IniFile(Settings().settingsFile).removeSection(ProfileSection(listed) + request_.sectionSuffix);
        control(IDC_PROF_NAME).removeItem(*entry);
        control(IDC_PROF_NAME).setText("");
        evaluateButtons();
    }

    NameListRequest& request_;
};

class SaveProfileDialogWindow : public NameDialog {
public:
    SaveProfileDialogWindow(Session& session, Profile& profile, UiStringId title)
        : NameDialog("SAVEPROF", kSaveHelp), session_(session), profile_(profile), title_(title) {}

private:
    bool lettersShown() const { return !IsDisabled(Feature::ChangeEhllapi); }

    void onInit() override {
        SetWindowText(window(), GetUiString(title_).c_str());
        const bool letters = lettersShown();
        control(IDC_PROF_LETTER).show(letters);
        control(IDC_PROF_LETTER_LABEL).show(letters);
        control(IDC_PROF_LETTER_HINT).show(letters);
        if (letters) {
            const Control combo = control(IDC_PROF_LETTER);
            combo.addItem(GetUiString(UiStringId::NoShortName));
            for (char letter = 'A'; letter <= 'Z'; ++letter) combo.addItem(std::string(1, letter));
        }
        setUpNameCombo();
        const Control names = control(IDC_PROF_NAME);
        FillProfileNameList(window(), IDC_PROF_NAME, CB_ADDSTRING, kProfileNamesKey, true, session_.type());
        if (!names.findItem(kDefaultListName)) names.insertItem(0, kDefaultListName);
        const std::string current = ListForm(profile_.name);
        if (const std::optional<int> found = names.findItem(current)) {
            names.select(*found);
        } else {
            names.setText(current);
        }
        evaluateButtons();
        refreshLetter();
    }

    void refreshLetter() const {
        if (!lettersShown()) return;
        const std::string section = ProfileSection(typedName());
        const IniSection letters(Settings().settingsFile, kLetterSection);
        int chosen = 0;
        for (char letter = 'A'; letter <= 'Z' && chosen == 0; ++letter) {
            const std::string named = letters.text(std::string(1, letter));
            if (!named.empty() && EqualsIgnoringCase(named, section)) chosen = letter - 'A' + 1;
        }
        control(IDC_PROF_LETTER).select(chosen);
    }

    void onOk() override {
        const std::string typed = typedName();
        if (!StringHasText(typed)) return complain(UiStringId::NameRequired, IDC_PROF_NAME);
        const std::string name = ToUpper(ProfileSection(FilteredName(typed)));
        profile_.name = name;
        WriteProfileCopy(session_, profile_, name);
        const bool live = &profile_ == &session_.profile;
        if (live) PublishProfile(profile_, session_.block());
        if (control(IDC_PROF_WINDOW).isChecked())
            WriteProfileSettings(&session_, name, ProfileSettingsMode::WindowInfo);
        UpdateProfileNameList(kProfileNamesKey, name, true);
        if (lettersShown()) setLetter(name);
        if (WindowOf(session_) && live) SetWindowMenuEntry(session_, session_.profile.sessionName);
        if (control(IDC_PROF_PROGMAN).isChecked()) ShowCreateIconDialog(window(), session_, name);
        end(IDOK);
    }

    // A letter names one profile: it leaves the profile that had it.
    void setLetter(const std::string& name) const {
        if (IsDisabled(Feature::SavingProfiles)) return;
        const IniSection letters(Settings().settingsFile, kLetterSection);
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            const std::string key(1, letter);
            if (EqualsIgnoringCase(letters.text(key), name)) letters.remove(key);
        }
        const int chosen = control(IDC_PROF_LETTER).selection().value_or(0);
        if (chosen > 0) letters.write(std::string(1, static_cast<char>('A' + chosen - 1)), name);
    }

    void onCancel() override {
        profile_.name = ProfileSection(profile_.name);
        end(0);
    }

    void onCommand(int id, int notification) override {
        if (id == IDC_PROF_NAME) {
            if (notification == CBN_EDITCHANGE || notification == CBN_SELCHANGE) {
                if (notification == CBN_SELCHANGE) control(IDC_PROF_NAME).setText(typedName());
                evaluateButtons();
                refreshLetter();
            }
            return;
        }
        if (id == IDC_PROF_DELETE) deleteProfile();
    }

    void deleteProfile() {
        const std::string name = typedName();
        if (!StringHasText(name)) return complain(UiStringId::NameRequired, IDC_PROF_NAME);
        const std::optional<int> entry = listedEntry(name);
        if (!entry || IsDefaultName(name)) return;
        const std::string listed = control(IDC_PROF_NAME).itemText(*entry);
        if (!IsDisabled(Feature::SavingProfiles)) {
            IniFile(Settings().settingsFile).removeSection(ProfileSection(listed));
            UpdateProfileNameList(kProfileNamesKey, listed, false);
        }
        control(IDC_PROF_NAME).removeItem(*entry);
        control(IDC_PROF_NAME).setText("");
        control(IDCANCEL).setText(GetUiString(UiStringId::XferCloseButton));
        evaluateButtons();
    }

    Session& session_;
    Profile& profile_;
    UiStringId title_;
};

}  // namespace

bool ChooseName(HWND owner, NameListRequest& request) {
    ChooseNameDialog dialog(request);
    return dialog.runModal(owner) == IDOK;
}

bool SaveName(HWND owner, NameListRequest& request) {
    SaveNameDialog dialog(request);
    return dialog.runModal(owner) == IDOK;
}

bool SaveProfileDialog(HWND owner, Session& session, Profile& profile, UiStringId title) {
    SaveProfileDialogWindow dialog(session, profile, title);
    return dialog.runModal(owner) == IDOK;
}

void SaveSessionProfile(Session& session) {
    SaveProfileDialog(WindowOf(session), session, session.profile, UiStringId::SaveProfileTitle);
}

}  // namespace vantro
