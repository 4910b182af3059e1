// The pages of the connection, the terminal model, the keyboard, editing, entry assist, file transfer,
// host printing and outside programs.
#include <algorithm>

#include "config/options/options_pages.h"
#include "config/settings/settings_file.h"
#include "language/ids/options.h"
#include "shared/profile_records.h"
#include "shared/quick_keys.h"
#include "shared/text.h"
#include "shared/win32/controls.h"
#include "terminal/shortcuts/function_picker.h"
#include "terminal/ui/messages.h"
#include "terminal/ui/run_dialog.h"

namespace vantro {
namespace {

constexpr std::size_t kPasswordTyped = 32;
constexpr std::size_t kPasswordKept = 31;

constexpr Binding kHostBindings[] = {
    TextEdit(IDC_HOST_GATEWAY, "Gateway Name", 128),   TextEdit(IDC_HOST_SESSION_NAME, "Session Name", 8),
    NumberEdit(IDC_HOST_PORT, "IP Port", 5),           NumberEdit(IDC_HOST_TIMEOUT, "Connect Timeout", 3),
    TextEdit(IDC_HOST_TELNET_NAME, "Telnet Name", 32), TextEdit(IDC_HOST_LU_NAME, "LU Name", 8),
};

class HostPage : public OptionsPage {
public:
    std::span<const Binding> bindings() const override { return kHostBindings; }

    void load(PageContext& page) override {
        const Control password(page.dialog, IDC_HOST_PASSWORD);
        password.limitText(kPasswordTyped);
        password.setText(page.copy.password);
        const bool lu = page.session.is3270();
        Control(page.dialog, IDC_HOST_LU_NAME).show(lu);
        Control(page.dialog, IDC_HOST_LU_LABEL).show(lu);
    }

    void store(PageContext& page) override {
        page.copy.password = Control(page.dialog, IDC_HOST_PASSWORD).text().substr(0, kPasswordKept);
    }
};

constexpr int kColourButtons[] = {IDC_TERM_3278, IDC_TERM_3279};
constexpr int kModelButtons[] = {IDC_TERM_MODEL2, IDC_TERM_MODEL3, IDC_TERM_MODEL4, IDC_TERM_MODEL5,
                                 IDC_TERM_CUSTOM};
constexpr int kCustomControls[] = {IDC_TERM_ROWS, IDC_TERM_COLUMNS, IDC_TERM_ROWS_LABEL,
                                   IDC_TERM_COLUMNS_LABEL};
constexpr int kFirstModel = 2;

constexpr Binding kTerminal3270Bindings[] = {
    RadioIndex(kColourButtons, "Terminal 3279"),
    NumberEdit(IDC_TERM_ROWS, "3270 Rows", 3),
    NumberEdit(IDC_TERM_COLUMNS, "3270 Cols", 3),
    CheckBox(IDC_TERM_EAB, "Terminal EAB"),
    CheckBox(IDC_TERM_OEM_REPLY, "Send OEM Reply"),
    CheckBox(IDC_TERM_FORCE_ALTERNATE, "Force Alternate Size"),
};

// The model group gives models 2 to 5, and the last button model 5 at a size of the user's.
class Terminal3270Page : public OptionsPage {
public:
    std::span<const Binding> bindings() const override { return kTerminal3270Bindings; }

    void load(PageContext& page) override {
        const int model = std::clamp(page.copy.model, kFirstModel, kFirstModel + 3);
        const int shown = page.copy.customSize ? IDC_TERM_CUSTOM : kModelButtons[model - kFirstModel];
        CheckRadioGroup(page.dialog, kModelButtons, shown);
        enableCustomSize(page.dialog);
    }

    void store(PageContext& page) override {
        for (std::size_t index = 0; index < std::size(kModelButtons); ++index) {
            if (!Control(page.dialog, kModelButtons[index]).isChecked()) continue;
            const bool custom = kModelButtons[index] == IDC_TERM_CUSTOM;
            page.copy.customSize = custom;
            page.copy.model = custom ? kFirstModel + 3 : kFirstModel + static_cast<int>(index);
        }
    }

    bool command(PageContext& page, int id, int) override {
        if (std::find(std::begin(kModelButtons), std::end(kModelButtons), id) == std::end(kModelButtons))
            return false;
        enableCustomSize(page.dialog);
        return true;
    }

private:
    static void enableCustomSize(HWND dialog) {
        const bool custom = Control(dialog, IDC_TERM_CUSTOM).isChecked();
        for (int each : kCustomControls) Control(dialog, each).enable(custom);
    }
};

constexpr int k5250ModelButtons[] = {IDC_TERM_MODEL2, IDC_TERM_MODEL5};
constexpr int k5250Models[] = {2, 5};
constexpr int kSeparatorButtons[] = {IDC_TERM_SEPARATOR_DOTS, IDC_TERM_SEPARATOR_LINES};

constexpr Binding kTerminal5250Bindings[] = {
    RadioValues(k5250ModelButtons, k5250Models, "Terminal Type"),
    RadioId(kSeparatorButtons, "5250 Column Separators"),
    CheckBox(IDC_TERM_EAB, "Terminal EAB"),
};

class Terminal5250Page : public OptionsPage {
public:
    std::span<const Binding> bindings() const override { return kTerminal5250Bindings; }

    // Any model but 2 is the wide screen.
    void load(PageContext& page) override {
        CheckRadioGroup(page.dialog, k5250ModelButtons,
                        page.copy.model == 2 ? IDC_TERM_MODEL2 : IDC_TERM_MODEL5);
    }
};

const char* KeyMapListKey(SessionType type) {
    switch (type) {
        case SessionType::TerminalTelnet: return kVtKeyboardProfilesKey;
        case SessionType::Terminal5250: return k5250KeyboardProfilesKey;
        case SessionType::Terminal3270: break;
    }
    return kKeyboardProfilesKey;
}

std::string ToListName(std::string_view name) {
    return IsDefaultName(name) ? std::string(kDefaultListName) : std::string(name);
}

class KeyboardPage : public OptionsPage {
public:
    void load(PageContext& page) override {
        const Control combo(page.dialog, IDC_KEYB_PROFILE);
        combo.clearItems();
        combo.addItem(kDefaultListName);
        for (const std::string& name : ProfileNameList(KeyMapListKey(page.session.type())))
            combo.addItem(name);
        const std::string current = ToListName(page.copy.keyboard);
        std::optional<int> found = combo.findItem(current);
        if (!found) found = combo.addItem(current);
        combo.select(*found);
    }

    void store(PageContext& page) override {
        const std::string text = Control(page.dialog, IDC_KEYB_PROFILE).text();
        if (const ProfileSetting* setting = FindProfileSetting("Keyboard"))
            setting->setText(page.copy, DefaultNameToSection(text));
    }
};

constexpr Binding kGeneralBindings[] = {
    CheckBox(IDC_PREF_SOUND, "Sound"),
    CheckBox(IDC_PREF_NOTIFY, "Notify"),
    CheckBox(IDC_PREF_SAVE_ON_CLOSE, "Save Profile on Window Close"),
    CheckBox(IDC_PREF_AUTO_CONNECT, "Auto Connect"),
    CheckBox(IDC_PREF_TYPE_AHEAD, "Type Ahead"),
    DropList(IDC_PREF_ON_DISCONNECT, UiStringId::DisconnectActions, "On Disconnect"),
    TextEdit(IDC_PREF_AUTO_QUICK_KEY, "Auto Start Quick-Key", 127),
};

class GeneralPage : public OptionsPage {
public:
    std::span<const Binding> bindings() const override { return kGeneralBindings; }

    void load(PageContext& page) override {
        Control(page.dialog, IDC_PREF_TYPE_AHEAD).show(!page.session.isVt());
        const Control combo(page.dialog, IDC_PREF_AUTO_QUICK_KEY);
        for (const QuickKeyDefinition& each : ProgramQuickKeys(page.session.type()).definitions())
            combo.addItem(each.name);
        combo.setText(page.copy.autoStartQuickKey);
    }
};

constexpr int kCutButtons[] = {IDC_EDIT_CUT_BLANKS, IDC_EDIT_CUT_NULLS, IDC_EDIT_CUT_SHIFT};
constexpr int kPasteButtons[] = {IDC_EDIT_PASTE_BLOCK, IDC_EDIT_PASTE_OVERLAY, IDC_EDIT_PASTE_FIELDS,
                                 IDC_EDIT_PASTE_KEYS, IDC_EDIT_PASTE_SEPARATED};
constexpr int kSeparatorCharButtons[] = {IDC_EDIT_CHAR_TAB, IDC_EDIT_CHAR_COMMA, IDC_EDIT_CHAR_CR};

constexpr Binding kEditBindings[] = {
    RadioId(kCutButtons, "Cut Mode"),
    RadioId(kPasteButtons, "Paste Mode"),
    RadioId(kSeparatorCharButtons, "Paste Char"),
    CheckBox(IDC_EDIT_FIELD_COPY, "Field Copy Mode"),
};

constexpr Binding kEntryAssistBindings[] = {
    CheckBox(IDC_ENTRY_ASSIST, "Entry Assist"),
    CheckBox(IDC_ENTRY_WORD_WRAP, "Word Wrap"),
};

struct MarginControl {
    int control;
    int Profile::*member;
};

constexpr MarginControl kMargins[] = {
    {IDC_ENTRY_LEFT, &Profile::leftMargin},
    {IDC_ENTRY_RIGHT, &Profile::rightMargin},
    {IDC_ENTRY_BELL, &Profile::bellMargin},
};

constexpr std::size_t kColumnDigits = 3;

// Margins and tab stops are shown counted from 1; a margin outside the screen is none.
class EntryAssistPage : public OptionsPage {
public:
    std::span<const Binding> bindings() const override { return kEntryAssistBindings; }
    bool picksCells() const override { return true; }

    void load(PageContext& page) override {
        for (const MarginControl& margin : kMargins) {
            const Control edit(page.dialog, margin.control);
            edit.setFilter(EditFilter::Digits);
            edit.limitText(kColumnDigits);
            const int value = page.copy.*margin.member;
            edit.setText(value < 0 ? std::string() : Format("%i", value + 1));
        }
        const Control tabs(page.dialog, IDC_ENTRY_TABS);
        tabs.limitText(kColumnDigits);
        tabs.setFilter(EditFilter::Digits);
        for (std::size_t column = 0; column < page.copy.tabStops.size(); ++column) {
            if (page.copy.tabStops[column]) tabs.addItem(Format("%zu", column + 1));
        }
        lastFocus_ = IDC_ENTRY_LEFT;
    }

    void store(PageContext& page) override {
        const int columns = page.session.columns();
        for (const MarginControl& margin : kMargins) {
            const int typed = ParseInt(Control(page.dialog, margin.control).text());
            page.copy.*margin.member = typed >= 1 && typed <= columns ? typed - 1 : kNoMargin;
        }
        page.copy.tabStops.fill(false);
        const Control tabs(page.dialog, IDC_ENTRY_TABS);
        for (int index = 0, count = tabs.itemCount(); index < count; ++index) {
            const int column = ParseInt(tabs.itemText(index));
            if (column >= 1 && column <= columns && column <= static_cast<int>(page.copy.tabStops.size()))
                page.copy.tabStops[static_cast<std::size_t>(column - 1)] = true;
        }
    }

    bool command(PageContext& page, int id, int notification) override {
        const Control tabs(page.dialog, IDC_ENTRY_TABS);
        const bool takesPicks = id == IDC_ENTRY_TABS ||
                                std::any_of(std::begin(kMargins), std::end(kMargins),
                                            [&](const MarginControl& each) { return each.control == id; });
        if (takesPicks && (notification == EN_SETFOCUS || notification == CBN_SETFOCUS)) lastFocus_ = id;
        switch (id) {
            case IDC_ENTRY_TAB_ADD: addTab(page, ParseInt(tabs.text())); return true;
            case IDC_ENTRY_TAB_REMOVE:
                if (const std::optional<int> found = tabs.findItem(Format("%i", ParseInt(tabs.text()))))
                    tabs.removeItem(*found);
                tabs.setText("");
                return true;
            case IDC_ENTRY_TAB_CLEAR: tabs.clearItems(); return true;
            default: return false;
        }
    }

    std::optional<LRESULT> message(PageContext& page, UINT message, WPARAM wParam, LPARAM) override {
        if (message != UM_PICKCELL) return std::nullopt;
        const int column = static_cast<int>(wParam) % std::max(page.session.columns(), 1) + 1;
        if (lastFocus_ == IDC_ENTRY_TABS) {
            addTab(page, column);
        } else {
            Control(page.dialog, lastFocus_).setText(Format("%i", column));
        }
        return 0;
    }

private:
    void addTab(PageContext& page, int column) const {
        const Control tabs(page.dialog, IDC_ENTRY_TABS);
        if (column >= 1 && column <= page.session.columns())
            InsertSortedNumber(page.dialog, IDC_ENTRY_TABS, column);
        tabs.setText("");
    }

    int lastFocus_ = IDC_ENTRY_LEFT;
};

constexpr int kSmallestBlock = 512;
constexpr int kLargestBlock = 8192;
// What a block beyond the largest becomes, a whole number of 8-byte units below it.
constexpr int kLargestBlockStored = 8184;

constexpr Binding kTransferBindings[] = {
    DropList(IDC_XFER_START_ACTION, UiStringId::XferStartActions, "Xfer Start Action", 200),
    DropList(IDC_XFER_HOST_TYPE, UiStringId::XferHostTypes, "Xfer Host Type", 257),
    DropList(IDC_XFER_HOST_CODE_PAGE, UiStringId::XferHostCodePages, "Xfer Host Code Page"),
    DropList(IDC_XFER_PC_CODE_PAGE, UiStringId::XferPcCodePages, "Xfer PC Code Page"),
    NumberEdit(IDC_XFER_BLOCK_SIZE, "Xfer Block Size", 4),
    TextEdit(IDC_XFER_PROGRAM, "Host Transfer Program", 31),
    CheckBox(IDC_XFER_AUTO_CLEAR, "Auto Clear Xfer Monitor"),
};

class TransferPage : public OptionsPage {
public:
    std::span<const Binding> bindings() const override { return kTransferBindings; }

    void store(PageContext& page) override {
        int& size = page.copy.xferBlockSize;
        if (size < kSmallestBlock) size = kSmallestBlock;
        if (size > kLargestBlock) size = kLargestBlockStored;
    }
};

constexpr int kPassthruButtons[] = {IDC_PRT_ESCAPE, IDC_PRT_DLE};
constexpr int kOutputButtons[] = {IDC_PRT_PRINTER, IDC_PRT_CLIPBOARD, IDC_PRT_LPT1, IDC_PRT_LPT2,
                                  IDC_PRT_LPT3};

constexpr Binding kPcPrintBindings[] = {
    RadioId(kPassthruButtons, "7171 Passthru Mode"),
    RadioId(kOutputButtons, "TPrint Output"),
    TextEdit(IDC_PRT_INIT, "Printer Init", 255),
    TextEdit(IDC_PRT_DEINIT, "Printer Deinit", 255),
};

constexpr Binding kExternalProgramBindings[] = {
    TextEdit(IDC_EXT_FTP, "FTP Name", 255),
    TextEdit(IDC_EXT_WWW, "WWW Name", 255),
};

class ExternalProgramsPage : public OptionsPage {
public:
    std::span<const Binding> bindings() const override { return kExternalProgramBindings; }

    bool command(PageContext& page, int id, int) override {
        if (id != IDC_EXT_FTP_BROWSE && id != IDC_EXT_WWW_BROWSE) return false;
        const int edit = id == IDC_EXT_FTP_BROWSE ? IDC_EXT_FTP : IDC_EXT_WWW;
        if (const std::optional<std::string> path =
                ChooseFile(page.dialog, Control(page.dialog, edit).text()))
            Control(page.dialog, edit).setText(*path);
        return true;
    }
};

}  // namespace

std::unique_ptr<OptionsPage> MakeHostPage() {
    return Make<HostPage>();
}
std::unique_ptr<OptionsPage> MakeTerminal3270Page() {
    return Make<Terminal3270Page>();
}
std::unique_ptr<OptionsPage> MakeTerminal5250Page() {
    return Make<Terminal5250Page>();
}
std::unique_ptr<OptionsPage> MakeKeyboardPage() {
    return Make<KeyboardPage>();
}
std::unique_ptr<OptionsPage> MakeGeneralPage() {
    return Make<GeneralPage>();
}
std::unique_ptr<OptionsPage> MakeEditPage() {
    return Make<BindingsPage<kEditBindings>>();
}
std::unique_ptr<OptionsPage> MakeEntryAssistPage() {
    return Make<EntryAssistPage>();
}
std::unique_ptr<OptionsPage> MakeTransferPage() {
    return Make<TransferPage>();
}
std::unique_ptr<OptionsPage> MakePcPrintPage() {
    return Make<BindingsPage<kPcPrintBindings>>();
}
std::unique_ptr<OptionsPage> MakeExternalProgramsPage() {
    return Make<ExternalProgramsPage>();
}

}  // namespace vantro
