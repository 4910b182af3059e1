#include "terminal/keyboard/keyboard_mapper.h"

#include <windowsx.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "config/options/profile_dialogs.h"
#include "engine/frontend.h"
#include "engine/session_table.h"
#include "language/ids/shortcuts.h"
#include "language/ids/toolbar.h"
#include "shared/features.h"
#include "shared/profile_records.h"
#include "shared/system_settings.h"
#include "shared/text.h"
#include "shared/win32/ini_section.h"
#include "terminal/keyboard/key_processing.h"
#include "terminal/print/print.h"
#include "terminal/shortcuts/function_picker.h"
#include "terminal/ui/dialog.h"
#include "terminal/ui/language.h"
#include "terminal/ui/message_box.h"
#include "terminal/ui/session_windows.h"
#include "terminal/ui/variant.h"

namespace vantro {
namespace {

constexpr int kMapperHelp = 31320;
constexpr int kSaveHelp = 31190;
constexpr std::size_t kLongestName = 29;
constexpr KeyCode kFirstKey = 27;
constexpr std::array<int, kShiftStateCount> kStateRadios{IDC_MAPPER_NORMAL, IDC_MAPPER_SHIFT, IDC_MAPPER_CTRL,
                                                         IDC_MAPPER_SHIFT_CTRL, IDC_MAPPER_ALT};
constexpr std::array<int, kShiftStateCount> kStateTexts{IDC_MAPPER_NORMAL_TEXT, IDC_MAPPER_SHIFT_TEXT,
                                                        IDC_MAPPER_CTRL_TEXT, IDC_MAPPER_SHIFT_CTRL_TEXT,
                                                        IDC_MAPPER_ALT_TEXT};
constexpr std::array<const char*, kShiftStateCount> kStatePrefixes{"", "Shift-", "Ctrl-", "Shift-Ctrl-",
                                                                   "Alt-"};

const char* ClassListKey(TerminalClass terminal) {
    if (terminal == SessionType::Terminal5250) return k5250KeyboardProfilesKey;
    if (terminal == SessionType::TerminalTelnet) return kVtKeyboardProfilesKey;
    return kKeyboardProfilesKey;
}

BuiltInKeyMap BuiltInMapOf(const Session& session, const KeyMap& map) {
    return map.alaDefault ? BuiltInKeyMap::MapAla : ClassKeyMap(session.type());
}

// Which key and shift state types each character under the current layout.
struct TypedBy {
    int key = 0;
    int shift = -1;
};
std::array<TypedBy, 256> characterKeys;
bool characterKeysBuilt = false;

// The layout may have changed since the mapper was last open, so each opening builds the table anew.
const std::array<TypedBy, 256>& BuildCharacterKeys() {
    std::array<TypedBy, 256>& table = characterKeys;
    table.fill({});
    for (int c = 1; c < 256; ++c) {
        const SHORT scan = VkKeyScan(static_cast<char>(c));
        if (scan == -1 || LOBYTE(scan) == VK_LBUTTON) continue;
        const int modifiers = HIBYTE(scan);
        // Shift 1, Ctrl 2, Alt 4: as the five states the mapper offers.
        int shift = -1;
        if (modifiers == 0) shift = 0;
        if (modifiers == 1) shift = 1;
        if (modifiers == 2) shift = 2;
        if (modifiers == 3) shift = 3;
        if (modifiers == 4) shift = 4;
        table[c] = {LOBYTE(scan), shift};
    }
    characterKeysBuilt = true;
    return table;
}

const std::array<TypedBy, 256>& CharacterKeys() {
    return characterKeysBuilt ? characterKeys : BuildCharacterKeys();
}

std::string KeyNameOf(KeyCode key) {
    return GetKeyName(key).value_or(GetUiString(UiStringId::UnknownKey));
}

// The long action text of what the key does in the state, as the labels show it.
std::string DescribeBinding(const Session& session, const KeyMap& map, KeyCode key, ShiftState shift) {
    std::optional<FunctionCode> code = map.list(shift).find(key);
    if (!code) code = LookupDefaultKey(BuiltInMapOf(session, map), key, shift);
    if (code) return FormatFunctionCode(session.type(), *code, ActionTextForm::Long);
    const int typed = CharForKey(key, shift);
    if (typed > 32) return std::string(1, static_cast<char>(typed));
    return GetUiString(UiStringId::UnboundKey);
}

// All bindings, the built-in ones that the map leaves in force first.
std::vector<std::string> BindingLines(const Session& session, const KeyMap& map) {
    std::vector<std::string> lines;
    const auto line = [&](FunctionCode code, ShiftState shift, KeyCode key) {
        lines.push_back(FormatFunctionCode(session.type(), code, ActionTextForm::Long) + "\t" +
                        kStatePrefixes[static_cast<std::size_t>(shift)] + KeyNameOf(key));
    };
    for (const DefaultKeyRow& row : DefaultKeyMap(BuiltInMapOf(session, map))) {
        if (!map.list(row.shift).find(row.key)) line(row.code, row.shift, row.key);
    }
    for (int state = 0; state < kShiftStateCount; ++state) {
        const auto shift = static_cast<ShiftState>(state);
        for (const KeyBinding& binding : map.list(shift).bindings()) line(binding.code, shift, binding.key);
    }
    return lines;
}

class ShowKeysDialog : public Dialog {
public:
    ShowKeysDialog(Session& session, const KeyMap& map)
        : Dialog("SHOWKEYS", kNoHelp), session_(session), map_(map) {}

private:
    void onInit() override {
        const Control list = control(IDC_SHOWKEYS_LIST);
        const RECT bounds = list.bounds();
        // The tab stop is given in dialog units: four to a character of average width.
        RECT units{0, 0, 4, 8};
        MapDialogRect(window(), &units);
        const int stop =
            static_cast<int>((bounds.right - bounds.left) * 7 / 12 * 4 / std::max<LONG>(units.right, 1));
        list.send(LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop));
        for (const std::string& line : BindingLines(session_, map_)) list.addItem(line);
    }

    void onCommand(int id, int) override {
        if (id == IDC_SHOWKEYS_PRINT)
            PrintKeybLayout(session_, window(), control(IDC_SHOWKEYS_LIST).window());
    }

    Session& session_;
    const KeyMap& map_;
};

// The keyboard profile name of the map: that of the ALA map for the ALA key map.
std::string& ProfileNameOf(Session& session, const KeyMap& map) {
    return map.alaDefault ? session.profile.alaKeyboard : session.profile.keyboard;
}

class SaveKeyMapDialog : public Dialog {
public:
    SaveKeyMapDialog(Session& session, const KeyMap& map)
        : Dialog("SAVEKEYMAP", kSaveHelp), session_(session), map_(map) {}

private:
    IniSection system() const { return IniSection(Settings().settingsFile, kSystemSection); }
    const char* listKey() const { return ClassListKey(session_.type()); }

    void onInit() override {
        SetWindowText(window(), GetUiString(UiStringId::SaveKeyMapTitle).c_str());
        const Control names = control(IDC_NAME_COMBO);
        names.limitText(kLongestName);
        names.setFilter(EditFilter::Name);
        names.addItem(kDefaultListName);
        for (const std::string& name : NameListEntries(system().text(listKey()))) names.addItem(name);
        names.setText(DefaultSectionToName(ProfileNameOf(session_, map_)));
        evaluate();
    }

    std::string typedName() const {
        const Control names = control(IDC_NAME_COMBO);
        return names.selectedText().value_or(names.text());
    }

    void evaluate() const {
        const std::string name = typedName();
        control(IDOK).enable(StringHasText(name));
        control(IDC_NAME_DELETE).enable(StringHasText(name) && !IsDefaultName(name));
    }

    void onOk() override {
        const std::string typed = typedName();
        if (!StringHasText(typed)) return complain(UiStringId::NameRequired, IDC_NAME_COMBO);
        const std::string name = ToUpper(DefaultNameToSection(typed));
        ProfileNameOf(session_, map_) = name;
        const IniSection settings = system();
        settings.write(listKey(), UpdatedNameList(settings.text(listKey()), name, true));
        SaveKeyMap(session_, map_, name);
        if (!map_.alaDefault) ReloadSharedKeyMaps(session_, window());
        end(IDOK);
    }

    void remove() {
        const std::string name = typedName();
        if (!StringHasText(name)) return complain(UiStringId::NameRequired, IDC_NAME_COMBO);
        const Control names = control(IDC_NAME_COMBO);
        const std::optional<int> index = names.findItem(name);
        if (!index || IsDefaultName(name)) return;
        IniSection(Settings().settingsFile, KeyMapSectionName(ToUpper(name), session_.type()))
            .removeSection();
        const IniSection settings = system();
        settings.write(listKey(), UpdatedNameList(settings.text(listKey()), name, false));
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

    Session& session_;
    const KeyMap& map_;
};

bool SaveKeyMapAs(Session& session, HWND owner, const KeyMap& map) {
    return SaveKeyMapDialog(session, map).runModal(owner) == IDOK;
}

bool IsKeyButton(int id) {
    return id > 0 && id <= kRightCtrlAlone && GetKeyName(id).has_value();
}

class KeyboardMapper : public Dialog {
public:
    explicit KeyboardMapper(Session& session)
        : Dialog("KEYMAPPER", kMapperHelp), session_(session), working_(KeyboardOf(session).keyMap) {}

private:
    KeyMap& sessionMap() const { return KeyboardOf(session_).keyMap; }

    void onInit() override {
        BuildCharacterKeys();
        CheckRadioGroup(window(), kStateRadios, IDC_MAPPER_NORMAL);
        group_ = FillFunctionGroups(&session_, window(), false);
        control(IDC_MAPPER_LOAD).enable(!IsDisabled(Feature::LoadingProfiles));
        control(IDC_MAPPER_SAVE_AS).enable(!IsDisabled(Feature::SavingProfiles));
        control(kPrintScreenKey).enable(CurrentPlatform() != Platform::WindowsNt);
        for (int id : {IDC_PICK_LIST, IDC_PICK_MACRO_FILE}) {
            HWND child = control(id).window();
            SetProp(child, kMapperProperty, this);
            originalProcs_.push_back(
                {child, reinterpret_cast<WNDPROC>(SetWindowLongPtr(
                            child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DragSourceProc)))});
        }
        dragCursor_ = LoadCursor(LanguageModule(), "DRAGKEY");
        noDragCursor_ = LoadCursor(LanguageModule(), "NODRAGKEY");
        control(IDC_MAPPER_DESCRIPTION).setText("");
        updateTitle();
        selectKey(kFirstKey);
    }

    void updateTitle() const {
        SetWindowText(
            window(),
            FormatUiString(UiStringId::KeyboardMapperTitle, ProfileNameOf(session_, working_)).c_str());
    }

    ShiftState checkedState() const {
        for (std::size_t i = 0; i < kStateRadios.size(); ++i) {
            const Control radio = control(kStateRadios[i]);
            if (radio.isChecked() && IsWindowEnabled(radio.window())) return static_cast<ShiftState>(i);
        }
        return ShiftState::Normal;
    }

    void selectKey(KeyCode key) {
        key_ = key;
        // Print Screen reaches the program only alone and with Alt; a Ctrl key alone only alone.
        std::array<bool, kShiftStateCount> offered{true, true, true, true, true};
        if (key == kPrintScreenKey) offered = {true, false, false, false, true};
        if (key == kLeftCtrlAlone || key == kRightCtrlAlone) offered = {true, false, false, false, false};
        if (!offered[static_cast<std::size_t>(checkedState())])
            CheckRadioGroup(window(), kStateRadios, IDC_MAPPER_NORMAL);
        for (std::size_t i = 0; i < offered.size(); ++i) control(kStateRadios[i]).enable(offered[i]);
        control(IDC_MAPPER_KEY_NAME).setText(FormatUiString(UiStringId::CurrentKey, KeyNameOf(key)));
        showBindings();
    }

    void showBindings() const {
        for (std::size_t i = 0; i < kStateTexts.size(); ++i)
            control(kStateTexts[i])
                .setText(DescribeBinding(session_, working_, key_, static_cast<ShiftState>(i)));
    }

    void assign() {
        const PickedFunction picked = GetPickedFunction(&session_, window(), group_);
        if (picked.code == FunctionCode::None) return PlayBeep();
        working_.list(checkedState()).set(key_, picked.code);
        ClearFunctionPick(window(), group_);
        showBindings();
    }

    // A built-in binding is hidden by a dead key, so that the key reaches the keyboard layout.
    void removeBinding() {
        const ShiftState shift = checkedState();
        KeyMapList& list = working_.list(shift);
        list.remove(key_);
        if (LookupDefaultKey(BuiltInMapOf(session_, working_), key_, shift))
            list.set(key_, FunctionCode::DeadKey);
        showBindings();
    }

    void removeInAllStates() {
        for (KeyMapList& list : working_.lists) list.remove(key_);
        showBindings();
    }

    void clearAll() {
        if (!AskYesNo(window(), GetUiString(UiStringId::ConfirmClearKeyMap),
                      GetUiString(UiStringId::KeyboardMapperCaption)))
            return;
        working_.clear();
        showBindings();
    }

    void load() {
        NameListRequest request{&session_, ClassListKey(session_.type()), {}, {}, false,
                                false,     UiStringId::ChooseKeyMapTitle};
        if (!ChooseName(window(), request)) return;
        LoadKeyMap(session_, working_, request.chosen);
        ProfileNameOf(session_, working_) = request.chosen;
        updateTitle();
        showBindings();
    }

    void takeWorkingCopy() { sessionMap() = working_; }

    void saveAs() {
        if (!SaveKeyMapAs(session_, window(), working_)) return;
        takeWorkingCopy();
        end(IDOK);
    }

    void onOk() override {
        if (SameKeyMaps(working_, sessionMap())) {
            takeWorkingCopy();
            return end(IDOK);
        }
        if (!AskYesNo(window(), GetUiString(UiStringId::ConfirmSaveKeyMap), kApplicationTitle)) {
            takeWorkingCopy();
            return end(IDOK);
        }
        saveAs();
    }

    void onCommand(int id, int notification) override {
        switch (id) {
            case IDC_MAPPER_ASSIGN: return assign();
            case IDC_MAPPER_REMOVE: return removeBinding();
            case IDC_MAPPER_REMOVE_ALL: return removeInAllStates();
            case IDC_MAPPER_CLEAR: return clearAll();
            case IDC_MAPPER_SHOW_KEYS: ShowKeysDialog(session_, working_).runModal(window()); return;
            case IDC_MAPPER_LOAD: return load();
            case IDC_MAPPER_SAVE_AS: return saveAs();
            case IDC_PICK_GROUP:
                if (notification == CBN_SELCHANGE) {
                    group_ = SwitchFunctionGroup(&session_, window(), group_);
                    control(IDC_MAPPER_DESCRIPTION).setText("");
                }
                return;
            case IDC_PICK_BROWSE: return BrowseMacroFile(window());
            case IDC_PICK_LIST:
                if (notification == LBN_SELCHANGE)
                    ShowFunctionDescription(&session_, window(), group_, IDC_MAPPER_DESCRIPTION);
                if (notification == LBN_DBLCLK) assign();
                return;
            default:
                if (notification == BN_CLICKED && IsKeyButton(id)) selectKey(id);
                return;
        }
    }

    std::optional<LRESULT> onMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_DESTROY) {
            for (const auto& [child, proc] : originalProcs_) {
                SetWindowLongPtr(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
                RemoveProp(child, kMapperProperty);
            }
            originalProcs_.clear();
        }
        return Dialog::onMessage(message, wParam, lParam);
    }

    // Dragging a function from the list or the macro field onto a key or a shift state.

    // The key or shift state under a point of the screen, or 0. A label counts as its radio. The children are
    // searched one by one, since the group box around the radios lies over them.
    int dropTarget(POINT screen) const {
        for (HWND child = GetWindow(window(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            RECT bounds{};
            GetWindowRect(child, &bounds);
            if (!IsWindowVisible(child) || !PtInRect(&bounds, screen)) continue;
            int id = GetDlgCtrlID(child);
            if (id >= IDC_MAPPER_NORMAL_TEXT && id <= IDC_MAPPER_ALT_TEXT)
                id -= IDC_MAPPER_NORMAL_TEXT - IDC_MAPPER_NORMAL;
            if (id >= IDC_MAPPER_NORMAL && id <= IDC_MAPPER_ALT) return id;
            if (IsKeyButton(id) && IsWindowEnabled(child)) return id;
        }
        return 0;
    }

    void drop(int target) {
        if (target >= IDC_MAPPER_NORMAL && target <= IDC_MAPPER_ALT) {
            if (IsWindowEnabled(control(target).window())) CheckRadioGroup(window(), kStateRadios, target);
        } else {
            selectKey(target);
        }
        assign();
    }

    static POINT ScreenPoint(HWND child, LPARAM lParam) {
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(child, &point);
        return point;
    }

    // Out of the small rectangle around the press that a drag must leave.
    bool beyondPress(POINT screen) const {
        return std::abs(screen.x - dragStart_.x) > 2 * GetSystemMetrics(SM_CXFRAME) ||
               std::abs(screen.y - dragStart_.y) > 2 * GetSystemMetrics(SM_CYFRAME);
    }

    LRESULT dragMessage(HWND child, WNDPROC original, UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case WM_LBUTTONDOWN: {
                const LRESULT result = CallWindowProc(original, child, message, wParam, lParam);
                ShowFunctionDescription(&session_, window(), group_, IDC_MAPPER_DESCRIPTION);
                dragStart_ = ScreenPoint(child, lParam);
                dragging_ = false;
                tracking_ = true;
                SetCapture(child);
                return result;
            }
            case WM_MOUSEMOVE:
                if (!tracking_) break;
                {
                    const POINT screen = ScreenPoint(child, lParam);
                    if (beyondPress(screen)) dragging_ = true;
                    if (dragging_) SetCursor(dropTarget(screen) ? dragCursor_ : noDragCursor_);
                }
                return 0;
            case WM_LBUTTONUP:
                if (!tracking_) break;
                {
                    tracking_ = false;
                    ReleaseCapture();
                    // A quick drag may bring no move at all, as when the list box took the moves itself.
                    const POINT screen = ScreenPoint(child, lParam);
                    const int target = dragging_ || beyondPress(screen) ? dropTarget(screen) : 0;
                    dragging_ = false;
                    if (target) drop(target);
                }
                return CallWindowProc(original, child, message, wParam, lParam);
            case WM_CANCELMODE:
                if (tracking_) ReleaseCapture();
                tracking_ = dragging_ = false;
                break;
            case WM_CAPTURECHANGED:
                // Taking the capture from the list box itself is no loss of it.
                if (reinterpret_cast<HWND>(lParam) != child) tracking_ = dragging_ = false;
                break;
            default: break;
        }
        return CallWindowProc(original, child, message, wParam, lParam);
    }

    static LRESULT CALLBACK DragSourceProc(HWND child, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* mapper = static_cast<KeyboardMapper*>(GetProp(child, kMapperProperty));
        if (!mapper) return DefWindowProc(child, message, wParam, lParam);
        for (const auto& [window, proc] : mapper->originalProcs_) {
            if (window == child) return mapper->dragMessage(child, proc, message, wParam, lParam);
        }
        return DefWindowProc(child, message, wParam, lParam);
    }

    static constexpr char kMapperProperty[] = "Vantro.KeyboardMapper";

    Session& session_;
    KeyMap working_;
    KeyCode key_ = kFirstKey;
    FunctionGroup group_ = FunctionGroup::None;
    std::vector<std::pair<HWND, WNDPROC>> originalProcs_;
    HCURSOR dragCursor_ = nullptr;
    HCURSOR noDragCursor_ = nullptr;
    POINT dragStart_{};
    bool tracking_ = false;
    bool dragging_ = false;
};

}  // namespace

void ShowKeyboardMapper(Session& session) {
    KeyboardMapper(session).runModal(WindowOf(session));
}

bool SameKeyMaps(const KeyMap& a, const KeyMap& b) {
    for (int state = 0; state < kShiftStateCount; ++state) {
        const auto shift = static_cast<ShiftState>(state);
        const std::span<const KeyBinding> left = a.list(shift).bindings();
        const std::span<const KeyBinding> right = b.list(shift).bindings();
        if (!std::equal(
                left.begin(), left.end(), right.begin(), right.end(),
                [](const KeyBinding& x, const KeyBinding& y) { return x.key == y.key && x.code == y.code; }))
            return false;
    }
    return true;
}

int CharForKey(KeyCode key, ShiftState shift) {
    const std::array<TypedBy, 256>& table = CharacterKeys();
    for (int c = 1; c < 256; ++c) {
        if (table[c].key == key && table[c].shift == static_cast<int>(shift)) return c;
    }
    return 0;
}

void ReloadSharedKeyMaps(Session& session, HWND owner) {
    bool shared = false;
    for (const Session* other : AllSessions()) {
        if (other != &session && EqualsIgnoringCase(other->profile.keyboard, session.profile.keyboard))
            shared = true;
    }
    if (!shared || !AskYesNo(owner, GetUiString(UiStringId::ConfirmReloadKeyMaps),
                             GetUiString(UiStringId::KeyboardMapperCaption)))
        return;
    for (Session* other : AllSessions()) {
        if (other != &session) LoadKeyMap(*other, KeyboardOf(*other).keyMap, other->profile.keyboard);
    }
}

}  // namespace vantro
