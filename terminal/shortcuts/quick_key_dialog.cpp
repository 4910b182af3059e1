#include "engine/frontend.h"
#include "language/ids/shortcuts.h"
#include "shared/quick_keys.h"
#include "shared/text.h"
#include "terminal/shortcuts/function_picker.h"
#include "terminal/shortcuts/shortcut_dialogs.h"
#include "terminal/shortcuts/shortcuts.h"
#include "terminal/ui/dialog.h"
#include "terminal/ui/session_windows.h"

namespace vantro {
namespace {

constexpr int kHelpContext = 31340;
constexpr std::size_t kLongestName = 31;
constexpr std::size_t kLongestDefinition = 1022;
constexpr std::size_t kShownLineLength = 50;
constexpr std::string_view kTablesProfile = "Default";

class QuickKeyDialog : public Dialog {
public:
    explicit QuickKeyDialog(Session& session) : Dialog("QUICKKEY", kHelpContext), session_(session) {}

    FunctionCode toRun() const { return toRun_; }

private:
    QuickKeyList& list() const { return ProgramQuickKeys(session_.type()); }

    void onInit() override {
        const Control name = control(IDC_QUICKKEY_NAME);
        for (const QuickKeyDefinition& definition : list().definitions()) name.addItem(definition.name);
        name.limitText(kLongestName);
        name.setFilter(EditFilter::Name);
        control(IDC_QUICKKEY_DEFINITION).limitText(kLongestDefinition);
        group_ = FillFunctionGroups(&session_, window(), true);
        control(IDC_QUICKKEY_DESCRIPTION).setText("");
    }

    void onCancel() override {
        if (changed_) SaveQuickKeys(session_.type(), kTablesProfile);
        end(0);
    }

    void onCommand(int id, int notification) override {
        switch (id) {
            case IDC_QUICKKEY_NAME:
                if (notification == CBN_SELCHANGE) showChosen();
                if (notification == CBN_DBLCLK) run();
                break;
            case IDC_QUICKKEY_SAVE: save(); break;
            case IDC_QUICKKEY_DELETE: remove(); break;
            case IDC_QUICKKEY_ADD: addPicked(); break;
            case IDC_QUICKKEY_RUN: run(); break;
            case IDC_PICK_GROUP:
                if (notification == CBN_SELCHANGE) {
                    group_ = SwitchFunctionGroup(&session_, window(), group_);
                    control(IDC_QUICKKEY_DESCRIPTION).setText("");
                }
                break;
            case IDC_PICK_LIST:
                if (notification == LBN_SELCHANGE)
                    ShowFunctionDescription(&session_, window(), group_, IDC_QUICKKEY_DESCRIPTION);
                if (notification == LBN_DBLCLK) addPicked();
                break;
            default: break;
        }
    }

    std::string chosenName() const {
        const Control name = control(IDC_QUICKKEY_NAME);
        return name.selectedText().value_or(name.text());
    }

    void showChosen() {
        const QuickKeyDefinition* definition = list().find(chosenName());
        control(IDC_QUICKKEY_DEFINITION)
            .setText(definition ? QuickKeyToText(definition->items, kShownLineLength) : "");
    }

    void clearFields() {
        control(IDC_QUICKKEY_NAME).setText("");
        control(IDC_QUICKKEY_DEFINITION).setText("");
    }

    void save() {
        const std::string name = ToLower(control(IDC_QUICKKEY_NAME).text());
        const std::string source = control(IDC_QUICKKEY_DEFINITION).text();
        if (!StringHasText(name)) return complain(UiStringId::RequiredFieldEmpty, IDC_QUICKKEY_NAME);
        if (!StringHasText(source)) return complain(UiStringId::QuickKeyEmpty, IDC_QUICKKEY_DEFINITION);
        list().remove(name);
        changed_ = true;
        const Control names = control(IDC_QUICKKEY_NAME);
        if (list().compile(name, source) != CompileResult::Compiled) {
            if (const std::optional<int> index = names.findItem(name)) names.removeItem(*index);
            return complain(UiStringId::QuickKeySyntaxError, IDC_QUICKKEY_DEFINITION);
        }
        if (!names.findItem(name)) names.addItem(name);
        clearFields();
    }

    void remove() {
        const std::string name = chosenName();
        if (list().remove(name)) changed_ = true;
        const Control names = control(IDC_QUICKKEY_NAME);
        if (const std::optional<int> index = names.findItem(name)) names.removeItem(*index);
        clearFields();
    }

    void addPicked() {
        const PickedFunction picked = GetPickedFunction(&session_, window(), group_);
        if (picked.code == FunctionCode::None) return;
        const Control edit = control(IDC_QUICKKEY_DEFINITION);
        const std::string definition = AppendToQuickKeySource(edit.text(), picked.code);
        edit.setText(definition.substr(0, kLongestDefinition));
        ClearFunctionPick(window(), group_);
    }

    void run() {
        toRun_ = ProgramQuickKeyNames().find(chosenName());
        onCancel();
    }

    Session& session_;
    FunctionGroup group_ = FunctionGroup::Command;
    bool changed_ = false;
    FunctionCode toRun_ = FunctionCode::None;
};

}  // namespace

void ShowQuickKeyDialog(Session& session) {
    QuickKeyDialog dialog(session);
    dialog.runModal(WindowOf(session));
    if (dialog.toRun() != FunctionCode::None)
        RunKeyFunction(session, dialog.toRun(), AfterAid::WaitForUnlock);
}

}  // namespace vantro
