#include "terminal/poppads/name_dialogs.h"

#include "language/ids/toolbar.h"
#include "shared/profile_records.h"
#include "shared/system_settings.h"
#include "shared/text.h"
#include "shared/win32/ini_section.h"
#include "terminal/ui/dialog.h"
#include "terminal/ui/language.h"

namespace vantro {
namespace {

constexpr int kChooseHelp = 31200;
constexpr int kSaveHelp = 31190;
constexpr std::size_t kLongestName = 29;

IniSection SystemSection() {
    return IniSection(Settings().settingsFile, kSystemSection);
}

std::vector<std::string> ListedNames(const NameList& list) {
    return NameListEntries(SystemSection().text(list.listKey));
}

class ChooseNameDialog : public Dialog {
public:
    explicit ChooseNameDialog(const NameList& list) : Dialog("CHOOSENAME", kChooseHelp), list_(list) {}
    std::string chosen;

private:
    void onInit() override {
        SetWindowText(window(), GetUiString(list_.title).c_str());
        const Control names = control(IDC_NAME_LIST);
        for (const std::string& name : ListedNames(list_)) names.addItem(name);
        if (names.itemCount() > 0) names.select(0);
    }

    void onOk() override {
        const std::optional<std::string> name = control(IDC_NAME_LIST).selectedText();
        if (!name) return complain(UiStringId::NoProfileSelected, IDC_NAME_LIST);
        chosen = *name;
        end(IDOK);
    }

    void onCommand(int id, int notification) override {
        if (id == IDC_NAME_LIST && notification == LBN_DBLCLK) onOk();
    }

    const NameList& list_;
};

class SaveNameDialog : public Dialog {
public:
    SaveNameDialog(const NameList& list, std::string_view current)
        : Dialog("SAVENAME", kSaveHelp), list_(list), current_(current) {}
    std::string chosen;

private:
    void onInit() override {
        SetWindowText(window(), GetUiString(list_.title).c_str());
        const Control names = control(IDC_NAME_COMBO);
        names.limitText(kLongestName);
        names.setFilter(EditFilter::Name);
        for (const std::string& name : ListedNames(list_)) names.addItem(name);
        names.setText(current_);
        evaluate();
    }

    void evaluate() const {
        const Control names = control(IDC_NAME_COMBO);
        const bool named = StringHasText(names.text()) || names.selection().has_value();
        control(IDOK).enable(named);
        control(IDC_NAME_DELETE).enable(named);
    }

    std::string typedName() const {
        const Control names = control(IDC_NAME_COMBO);
        if (const std::optional<std::string> selected = names.selectedText()) return *selected;
        return names.text();
    }

    void onOk() override {
        const std::string name = ToUpper(typedName());
        if (!StringHasText(name)) return complain(UiStringId::NameRequired, IDC_NAME_COMBO);
        const IniSection system = SystemSection();
        system.write(list_.listKey, UpdatedNameList(system.text(list_.listKey), name, true));
        chosen = name;
        end(IDOK);
    }

    void remove() {
        const std::string name = typedName();
        if (!StringHasText(name)) return complain(UiStringId::NameRequired, IDC_NAME_COMBO);
        const Control names = control(IDC_NAME_COMBO);
        const std::optional<int> index = names.findItem(name);
        if (!index) return;
        const IniSection system = SystemSection();
        system.write(list_.listKey, UpdatedNameList(system.text(list_.listKey), name, false));
        IniSection(Settings().settingsFile, ToUpper(name) + std::string(list_.sectionSuffix)).removeSection();
        names.removeItem(*index);
        names.setText("");
        evaluate();
    }

    void onCommand(int id, int notification) override {
        if (id == IDC_NAME_DELETE) return remove();
        if (id != IDC_NAME_COMBO) return;
        if (notification == CBN_DBLCLK) return onOk();
        if (notification == CBN_EDITCHANGE || notification == CBN_SELCHANGE) evaluate();
    }

    const NameList& list_;
    std::string current_;
};

}  // namespace

std::optional<std::string> ChooseListedName(HWND owner, const NameList& list) {
    ChooseNameDialog dialog(list);
    if (dialog.runModal(owner) != IDOK) return std::nullopt;
    return dialog.chosen;
}

std::optional<std::string> AskNameToSave(HWND owner, const NameList& list, std::string_view current) {
    SaveNameDialog dialog(list, current);
    if (dialog.runModal(owner) != IDOK) return std::nullopt;
    return dialog.chosen;
}

}  // namespace vantro
