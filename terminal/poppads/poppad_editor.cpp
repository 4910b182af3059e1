// The poppad editor: builds a list of labelled functions and saves it as a named poppad.
#include <string>
#include <vector>

#include "config/options/profile_dialogs.h"
#include "language/ids/shortcuts.h"
#include "language/ids/toolbar.h"
#include "shared/features.h"
#include "shared/key_functions.h"
#include "shared/poppads.h"
#include "shared/profile_records.h"
#include "shared/system_settings.h"
#include "shared/win32/ini_section.h"
#include "terminal/poppads/poppads.h"
#include "terminal/shortcuts/function_picker.h"
#include "terminal/ui/dialog.h"
#include "terminal/ui/language.h"
#include "terminal/ui/session_windows.h"

namespace vantro {
namespace {

constexpr int kPoppadHelp = 31180;
constexpr int kEntryTabStop = 64;

class PoppadEditor : public Dialog {
public:
    explicit PoppadEditor(Session& session) : Dialog("POPPAD", kPoppadHelp), session_(session) {}

private:
    NameListRequest poppadNames(UiStringId title) {
        return {&session_, kPoppadNamesKey, {}, ".Poppad", false, false, title};
    }

    void onInit() override {
        entries_ = DefaultPoppadEntries();
        control(IDC_POPPAD_LABEL).limitText(kPoppadLabelLength);
        const int stops[] = {kEntryTabStop};
        control(IDC_POPPAD_ENTRIES).send(LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(stops));
        // Any terminal's functions: a poppad serves every session.
        group_ = FillFunctionGroups(nullptr, window(), false);
        control(IDC_POPPAD_LOAD).enable(!IsDisabled(Feature::LoadingProfiles));
        control(IDC_POPPAD_SAVE_AS).enable(!IsDisabled(Feature::SavingProfiles));
        control(IDC_POPPAD_DESCRIPTION).setText("");
        refill(0);
    }

    // Entries whose function has no text would show as blank lines, so they go.
    void refill(int selected) {
        std::erase_if(entries_, [](const PoppadEntry& entry) {
            return FormatFunctionCode(std::nullopt, entry.code, ActionTextForm::Long).empty();
        });
        const Control list = control(IDC_POPPAD_ENTRIES);
        list.clearItems();
        for (const PoppadEntry& entry : entries_)
            list.addItem(entry.label + "\t" +
                         FormatFunctionCode(std::nullopt, entry.code, ActionTextForm::Long));
        if (!entries_.empty()) list.select(std::clamp(selected, 0, static_cast<int>(entries_.size()) - 1));
    }

    std::optional<int> selected() const {
        const std::optional<int> index = control(IDC_POPPAD_ENTRIES).selection();
        if (index && *index >= 0 && *index < static_cast<int>(entries_.size())) return index;
        return std::nullopt;
    }

    // The label as the settings file can keep it, or nothing after saying why not.
    std::optional<std::string> checkedLabel() {
        const std::string label = control(IDC_POPPAD_LABEL).text();
        switch (CheckPoppadLabel(label)) {
            case PoppadLabelProblem::Empty:
                complain(UiStringId::PoppadLabelMissing, IDC_POPPAD_LABEL);
                return {};
            case PoppadLabelProblem::HasComma:
                complain(UiStringId::PoppadLabelHasComma, IDC_POPPAD_LABEL);
                return {};
            case PoppadLabelProblem::None: return label;
        }
        return {};
    }

    void add() {
        const std::optional<std::string> label = checkedLabel();
        if (!label) return;
        const PickedFunction picked = GetPickedFunction(nullptr, window(), group_);
        if (picked.code == FunctionCode::None) return complain(UiStringId::NoFunctionChosen, IDC_PICK_GROUP);
        entries_.push_back({picked.code, *label});
        changed_ = true;
        ClearFunctionPick(window(), group_);
        refill(static_cast<int>(entries_.size()) - 1);
    }

    void change() {
        const std::optional<int> index = selected();
        if (!index) return;
        const std::optional<std::string> label = checkedLabel();
        if (!label) return;
        entries_[*index].label = *label;
        const PickedFunction picked = GetPickedFunction(nullptr, window(), group_);
        if (picked.code != FunctionCode::None) entries_[*index].code = picked.code;
        changed_ = true;
        ClearFunctionPick(window(), group_);
        refill(*index);
    }

    void remove() {
        const std::optional<int> index = selected();
        if (!index) return;
        entries_.erase(entries_.begin() + *index);
        changed_ = true;
        refill(*index);
    }

    void move(int step) {
        const std::optional<int> index = selected();
        if (!index) return;
        const int other = *index + step;
        if (other < 0 || other >= static_cast<int>(entries_.size())) return;
        std::swap(entries_[*index], entries_[other]);
        changed_ = true;
        refill(other);
    }

    void showSelected() {
        const std::optional<int> index = selected();
        if (!index) return;
        control(IDC_POPPAD_LABEL).setText(entries_[*index].label);
        group_ = SelectPickedFunction(nullptr, window(), group_, entries_[*index].code);
        ShowFunctionDescription(nullptr, window(), group_, IDC_POPPAD_DESCRIPTION);
    }

    void load() {
        NameListRequest request = poppadNames(UiStringId::ChoosePoppadTitle);
        if (!ChooseName(window(), request)) return;
        entries_ = ReadPoppadEntries(IniSection(Settings().settingsFile, PoppadSectionName(request.chosen)));
        name_ = request.chosen;
        SetWindowText(window(), FormatUiString(UiStringId::PoppadEditorTitle, name_).c_str());
        refill(0);
    }

    // False when the user cancelled the name.
    bool saveAs() {
        NameListRequest request = poppadNames(UiStringId::SavePoppadTitle);
        if (!SaveName(window(), request)) return false;
        WritePoppad(IniSection(Settings().settingsFile, PoppadSectionName(request.chosen)), entries_);
        return true;
    }

    void onOk() override {
        if (!changed_ || saveAs()) end(IDOK);
    }

    void onCommand(int id, int notification) override {
        switch (id) {
            case IDC_POPPAD_ADD: return add();
            case IDC_POPPAD_CHANGE: return change();
            case IDC_POPPAD_DELETE: return remove();
            case IDC_POPPAD_UP: return move(-1);
            case IDC_POPPAD_DOWN: return move(1);
            case IDC_POPPAD_LOAD: return load();
            case IDC_POPPAD_SAVE_AS:
                if (saveAs()) end(IDOK);
                return;
            case IDC_POPPAD_ENTRIES:
                if (notification == LBN_SELCHANGE) showSelected();
                return;
            case IDC_PICK_GROUP:
                if (notification == CBN_SELCHANGE) {
                    group_ = SwitchFunctionGroup(nullptr, window(), group_);
                    control(IDC_POPPAD_DESCRIPTION).setText("");
                }
                return;
            case IDC_PICK_BROWSE: return BrowseMacroFile(window());
            case IDC_PICK_LIST:
                if (notification == LBN_SELCHANGE)
                    ShowFunctionDescription(nullptr, window(), group_, IDC_POPPAD_DESCRIPTION);
                if (notification == LBN_DBLCLK) add();
                return;
            default: return;
        }
    }

    Session& session_;
    std::vector<PoppadEntry> entries_;
    std::string name_;
    FunctionGroup group_ = FunctionGroup::None;
    bool changed_ = false;
};

}  // namespace

void ShowPoppadEditor(Session& session) {
    PoppadEditor(session).runModal(WindowOf(session));
}

}  // namespace vantro
