#include "engine/frontend.h"
#include "language/ids/shortcuts.h"
#include "shared/hotspots.h"
#include "shared/text.h"
#include "terminal/shortcuts/function_picker.h"
#include "terminal/shortcuts/shortcut_dialogs.h"
#include "terminal/shortcuts/shortcuts.h"
#include "terminal/ui/dialog.h"
#include "terminal/ui/session_windows.h"

namespace vantro {
namespace {

constexpr int kHelpContext = 31360;
constexpr std::string_view kTablesProfile = "Default";
constexpr std::array<int, 3> kDefaultSpotsBoxes = {IDC_HOTSPOT_SPOTS_1, IDC_HOTSPOT_SPOTS_2,
                                                   IDC_HOTSPOT_SPOTS_3};

class HotspotDialog : public Dialog {
public:
    explicit HotspotDialog(Session& session) : Dialog("HOTSPOT", kHelpContext), session_(session) {}

private:
    HotspotTable& table() const { return ProgramHotspots(session_.type()); }

    void onInit() override {
        const Control words = control(IDC_HOTSPOT_WORD);
        for (const HotspotEntry& entry : table().entries()) words.addItem(entry.word);
        words.limitText(kMaxHotspotWord);
        control(IDC_HOTSPOT_TERMINATORS).limitText(kMaxHotspotTerminators);
        control(IDC_HOTSPOT_TERMINATORS).setText(table().terminators);
        for (std::size_t i = 0; i < kDefaultSpotsBoxes.size(); ++i)
            control(kDefaultSpotsBoxes[i]).setChecked(table().defaultSpots[i]);
        control(IDC_HOTSPOT_CASE).setChecked(table().caseSensitive);
        group_ = FillFunctionGroups(&session_, window(), false);
        control(IDC_HOTSPOT_DESCRIPTION).setText("");
        showBinding(words.text());
    }

    void onCancel() override {
        HotspotTable& spots = table();
        for (std::size_t i = 0; i < kDefaultSpotsBoxes.size(); ++i)
            spots.defaultSpots[i] = control(kDefaultSpotsBoxes[i]).isChecked();
        spots.terminators = control(IDC_HOTSPOT_TERMINATORS).text().substr(0, kMaxHotspotTerminators);
        SaveHotspots(session_.type(), kTablesProfile);
        InvalidateSession(session_);
        end(0);
    }

    void onCommand(int id, int notification) override {
        switch (id) {
            case IDC_HOTSPOT_WORD:
                if (notification == CBN_EDITCHANGE) showBinding(control(IDC_HOTSPOT_WORD).text());
                if (notification == CBN_SELCHANGE)
                    showBinding(control(IDC_HOTSPOT_WORD).selectedText().value_or(""));
                break;
            case IDC_HOTSPOT_CASE: table().caseSensitive = control(IDC_HOTSPOT_CASE).isChecked(); break;
            case IDC_HOTSPOT_ADD: add(); break;
            case IDC_HOTSPOT_DELETE: remove(); break;
            case IDC_PICK_GROUP:
                if (notification == CBN_SELCHANGE) {
                    group_ = SwitchFunctionGroup(&session_, window(), group_);
                    control(IDC_HOTSPOT_DESCRIPTION).setText("");
                }
                break;
            case IDC_PICK_BROWSE: BrowseMacroFile(window()); break;
            case IDC_PICK_LIST:
                if (notification == LBN_SELCHANGE)
                    ShowFunctionDescription(&session_, window(), group_, IDC_HOTSPOT_DESCRIPTION);
                if (notification == LBN_DBLCLK) add();
                break;
            default: break;
        }
    }

    void showBinding(const std::string& word) {
        const bool hasWord = !word.empty();
        control(IDC_HOTSPOT_ADD).enable(hasWord);
        control(IDC_HOTSPOT_DELETE).enable(hasWord);
        const int index = table().find(word);
        control(IDC_HOTSPOT_BINDING)
            .setText(index < 0 ? std::string()
                               : FormatFunctionCode(session_.type(), table().entries()[index].code,
                                                    ActionTextForm::Long));
    }

    void add() {
        const std::string word = control(IDC_HOTSPOT_WORD).text();
        const PickedFunction picked = GetPickedFunction(&session_, window(), group_);
        if (!StringHasText(word) || picked.code == FunctionCode::None)
            return complain(UiStringId::HotspotIncomplete, IDC_HOTSPOT_WORD);
        // The settings file keeps no more of a word than this.
        if (word.size() > kMaxHotspotWord) return complain(UiStringId::HotspotWordTooLong, IDC_HOTSPOT_WORD);
        table().set(word, picked.code);
        showBinding(word);
        const Control words = control(IDC_HOTSPOT_WORD);
        const std::string kept = word.substr(0, kMaxHotspotWord);
        bool listed = false;
        for (int i = 0; i < words.itemCount(); ++i) {
            const std::string item = words.itemText(i);
            if (table().caseSensitive ? item == kept : EqualsIgnoringCase(item, kept)) listed = true;
        }
        if (!listed) words.addItem(kept);
        words.setText("");
        ClearFunctionPick(window(), group_);
    }

    void remove() {
        const std::string word = control(IDC_HOTSPOT_WORD).text();
        table().remove(word);
        const Control words = control(IDC_HOTSPOT_WORD);
        if (const std::optional<int> index = words.findItem(word)) words.removeItem(*index);
        words.setText("");
        showBinding("");
    }

    Session& session_;
    FunctionGroup group_ = FunctionGroup::Command;
};

}  // namespace

void ShowHotspotDialog(Session& session) {
    HotspotDialog dialog(session);
    dialog.runModal(WindowOf(session));
}

}  // namespace vantro
