// The pages of VT sessions: the terminal model, character sets, display, screen size, keyboard,
// preferences and tab stops, and the two pages of stored security settings.
#include <algorithm>
#include <array>

#include "config/options/options_pages.h"
#include "engine/vt/vt_state.h"
#include "language/ids/options.h"
#include "shared/text.h"
#include "shared/text_list_id.h"
#include "shared/win32/controls.h"
#include "terminal/shortcuts/function_picker.h"
#include "terminal/ui/language.h"
#include "terminal/ui/messages.h"

namespace vantro {
namespace {

constexpr int kControlButtons[] = {IDC_VT_7BIT, IDC_VT_8BIT};
constexpr int kTypeButtons[] = {IDC_VT_TYPE_VT52,  IDC_VT_TYPE_VT100, IDC_VT_TYPE_VT101, IDC_VT_TYPE_VT102,
                                IDC_VT_TYPE_VT220, IDC_VT_TYPE_VT320, IDC_VT_TYPE_VT420};
constexpr std::size_t kAnswerbackTyped = 64;

// An ANSI terminal has no button: none is checked, and the group then keeps the stored type.
constexpr Binding kVtModelBindings[] = {
    RadioIndex(kControlButtons, "VT 8 Bit Mode"),
    RadioIndex(kTypeButtons, "VT Terminal Type"),
    TextEdit(IDC_VT_ANSWERBACK, "VT Answerback", static_cast<int>(kAnswerbackTyped)),
    CheckBox(IDC_VT_CONCEAL, "VT Conceal Answerback"),
};

// Adds the masking of the answerback to the bound controls. Both methods take the state from the
// check box, so it has to be filled before load() runs.
class VtModelPage : public BindingsPage<kVtModelBindings> {
public:
    void load(PageContext& page) override { conceal(page.dialog); }

    bool command(PageContext& page, int id, int) override {
        if (id != IDC_VT_CONCEAL) return false;
        // Unticking empties the field before the mask comes off, so a concealed answerback is not
        // revealed by it; the user has to type it again.
        if (!Control(page.dialog, IDC_VT_CONCEAL).isChecked())
            Control(page.dialog, IDC_VT_ANSWERBACK).setText("");
        conceal(page.dialog);
        return true;
    }

private:
    static void conceal(HWND dialog) {
        const Control edit(dialog, IDC_VT_ANSWERBACK);
        const bool concealed = Control(dialog, IDC_VT_CONCEAL).isChecked();
        // A mask character of 0 shows plain text. The repaint applies the change to what is
        // already in the field.
        edit.send(EM_SETPASSWORDCHAR, concealed ? '*' : 0);
        InvalidateRect(edit.window(), nullptr, TRUE);
    }
};

constexpr int kSupplementalButtons[] = {IDC_VT_UPSS_DEC, IDC_VT_UPSS_LATIN1};
// Matches kSupplementalButtons entry for entry; reordering one without the other would store the
// wrong set.
constexpr int kSupplementalSets[] = {kDecSupplemental, kLatin1Supplemental};
// The designators of the national sets, in the order of their names.
constexpr int kNationalSets[] = {0, 65, 67, 82, 57, 75, 89, 96, 69, 93, 90, 55, 61};

constexpr Binding kVtCharacterSetBindings[] = {
    RadioValues(kSupplementalButtons, kSupplementalSets, "VT UPSS"),
    CheckBox(IDC_VT_NRC_7BIT, "Use NRC 7-Bit"),
};

// The national set is handled outside the bindings because the list gives an index while the
// profile holds a designator. A stored 82 selects index 3, and storing index 3 gives 82 again.
// This works only as long as the list's texts and kNationalSets share one order.
class VtCharacterSetsPage : public BindingsPage<kVtCharacterSetBindings> {
public:
    void load(PageContext& page) override {
        FillControlFromTexts(TextListId::NationalSets, page.dialog, IDC_VT_NRC);
        // A designator missing from the table selects entry 0, so storing the page afterwards
        // replaces it with 0.
        const auto found =
            std::find(std::begin(kNationalSets), std::end(kNationalSets), page.copy.vtNationalSet);
        Control(page.dialog, IDC_VT_NRC)
            .select(found == std::end(kNationalSets) ? 0
                                                     : static_cast<int>(found - std::begin(kNationalSets)));
    }

    void store(PageContext& page) override {
        const int index = Control(page.dialog, IDC_VT_NRC).selection().value_or(0);
        // An index beyond the table leaves the stored set as it was.
        if (index >= 0 && index < static_cast<int>(std::size(kNationalSets)))
            page.copy.vtNationalSet = kNationalSets[static_cast<std::size_t>(index)];
    }
};

constexpr int kStatusButtons[] = {IDC_VT_STATUS_NONE, IDC_VT_STATUS_HOST, IDC_VT_STATUS_INDICATOR};

constexpr Binding kVtDisplayBindings[] = {
    CheckBox(IDC_DISP_BLINK_ITALIC, "Blink To Italic"),
    CheckBox(IDC_DISP_HOTSPOTS, "Show Hotspots"),
    CheckBox(IDC_DISP_ROW_COLUMN, "Display RowCol Indicator"),
    CheckBox(IDC_VT_NO_BLANKS, "Scrollback Noblanks"),
    CheckBox(IDC_VT_SCROLLBAR, "VT Scrollback Scrollbar"),
    CheckBox(IDC_VT_SAVE_ATTRIBUTES, "VT Scrollback Save Attribs"),
    NumberEdit(IDC_VT_SCROLLBACK_SIZE, "Scrollback Size", 4),
    RadioId(kStatusButtons, "VT Status Line"),
};

constexpr int kColumnButtons[] = {IDC_VT_COLUMNS_80, IDC_VT_COLUMNS_132};
constexpr int kColumnValues[] = {80, 132};
constexpr int kLineButtons[] = {IDC_VT_LINES_24, IDC_VT_LINES_25, IDC_VT_LINES_36, IDC_VT_LINES_48,
                                IDC_VT_LINES_72};
// Parallel to kLineButtons. The 24 has to stay first, because VtScreenPage::store() takes entry 0
// as the line count of a single page.
constexpr int kLineValues[] = {24, 25, 36, 48, 72};
constexpr int kPageButtons[] = {IDC_VT_PAGES_1, IDC_VT_PAGES_6};
constexpr int kPageValues[] = {1, 6};

constexpr Binding kVtScreenBindings[] = {
    RadioValues(kColumnButtons, kColumnValues, "VT Columns Per Screen"),
    RadioValues(kLineButtons, kLineValues, "VT Lines Per Screen"),
    RadioValues(kPageButtons, kPageValues, "VT Screen Pages"),
};

// One page holds 24 lines; more lines per screen need the six pages.
class VtScreenPage : public BindingsPage<kVtScreenBindings> {
public:
    // Reads the page buttons, so they have to show the profile's choice by now.
    void load(PageContext& page) override { limitLines(page.dialog); }

    // Repeats in the profile what limitLines() does on screen. It tests the page count in the
    // copy, which therefore has to hold the dialog's choice already; a count of 0 is treated like
    // 1.
    void store(PageContext& page) override {
        if (page.copy.vtPages <= 1) page.copy.vtLines = kLineValues[0];
    }

    bool command(PageContext& page, int id, int) override {
        // Both buttons matter: one locks the line choice, the other releases it.
        if (id != IDC_VT_PAGES_1 && id != IDC_VT_PAGES_6) return false;
        limitLines(page.dialog);
        return true;
    }

private:
    static void limitLines(HWND dialog) {
        const bool onePage = Control(dialog, IDC_VT_PAGES_1).isChecked();
        // The selection moves to 24 before the buttons are greyed, so the dialog shows the value
        // that will be stored. Going back to six pages only enables them again; an earlier choice
        // such as 48 is not restored.
        if (onePage) CheckRadioGroup(dialog, kLineButtons, IDC_VT_LINES_24);
        for (int each : kLineButtons) Control(dialog, each).enable(!onePage);
    }
};

constexpr int kCrButtons[] = {IDC_VT_CR, IDC_VT_CRLF};
constexpr int kBackspaceButtons[] = {IDC_VT_BS_BACKSPACE, IDC_VT_BS_DELETE};
constexpr int kCursorKeyButtons[] = {IDC_VT_CURSOR_NORMAL, IDC_VT_CURSOR_APPLICATION};
constexpr int kKeypadButtons[] = {IDC_VT_KEYPAD_NUMERIC, IDC_VT_KEYPAD_APPLICATION};

constexpr Binding kVtKeyboardBindings[] = {
    RadioIndex(kCrButtons, "VT CR to CRLF"),
    RadioIndex(kBackspaceButtons, "VT BS is Del"),
    RadioIndex(kCursorKeyButtons, "VT Cursor Key Mode"),
    RadioIndex(kKeypadButtons, "VT Keypad Mode"),
};

// Absent from the bindings below, since VtPreferencesPage carries this pair to and from
// page.vtModes itself.
constexpr int kControlCodeButtons[] = {IDC_VT_CONTROLS_INTERPRET, IDC_VT_CONTROLS_DISPLAY};
constexpr int kScrollButtons[] = {IDC_VT_JUMP_SCROLL, IDC_VT_SMOOTH_SCROLL};
constexpr int kTrueDisplayButtons[] = {IDC_VT_TRUE_DISPLAY_OFF, IDC_VT_TRUE_DISPLAY_ON};

constexpr Binding kVtPreferenceBindings[] = {
    CheckBox(IDC_VT_AUTO_WRAP, "VT Auto Wrap"),
    CheckBox(IDC_VT_LOCAL_ECHO, "VT Local Echo"),
    RadioIndex(kScrollButtons, "VT Smooth Scroll"),
    NumberEdit(IDC_VT_SCROLL_SPEED, "VT Smooth Scroll Speed", 2),
    RadioIndex(kTrueDisplayButtons, "VT True Display Mode"),
};

// Being on line and showing control codes are states of the terminal rather than profile settings.
class VtPreferencesPage : public BindingsPage<kVtPreferenceBindings> {
public:
    void load(PageContext& page) override {
        Control(page.dialog, IDC_VT_ONLINE).setChecked(page.vtModes.online);
        CheckRadioGroup(page.dialog, kControlCodeButtons,
                        page.vtModes.displayControls ? IDC_VT_CONTROLS_DISPLAY : IDC_VT_CONTROLS_INTERPRET);
    }

    // The two modes go to the context's vtModes and not into the profile copy, so they are not
    // part of what the copy carries.
    void store(PageContext& page) override {
        page.vtModes.online = Control(page.dialog, IDC_VT_ONLINE).isChecked();
        page.vtModes.displayControls = Control(page.dialog, IDC_VT_CONTROLS_DISPLAY).isChecked();
        // A speed of 0 is raised to 1. The check works on the copy, so the number typed has to be
        // in it before this runs.
        if (page.copy.vtSmoothScrollSpeed == 0) page.copy.vtSmoothScrollSpeed = 1;
    }
};

constexpr int kVtTabWidth = 8;
// Highest column a stop can have, counted from 1; loading, storing, adding and the default stops
// all keep to it.
constexpr int kLastVtColumn = 132;
constexpr std::size_t kColumnDigits = 3;

// The list box is the working state: its items are column numbers counted from 1, while tabStops
// holds flags counted from 0. Buttons and picked cells change only the list, and store() turns it
// back into flags.
class VtTabsPage : public OptionsPage {
public:
    // Goes with message() below, which receives the picked cell as UM_PICKCELL.
    bool picksCells() const override { return true; }

    void load(PageContext& page) override {
        const Control tabs(page.dialog, IDC_VT_TABS);
        tabs.limitText(kColumnDigits);
        tabs.setFilter(EditFilter::Digits);
        tabs.clearItems();
        // Bounded by the array as well as by the last column. The flag at index 8 is listed as
        // "9".
        for (std::size_t column = 0; column < page.copy.tabStops.size() && column < kLastVtColumn; ++column) {
            if (page.copy.tabStops[column]) tabs.addItem(Format("%zu", column + 1));
        }
    }

    void store(PageContext& page) override {
        // The list names only the stops that are set, so without clearing first a removed stop
        // would survive in the profile.
        page.copy.tabStops.fill(false);
        const Control tabs(page.dialog, IDC_VT_TABS);
        for (int index = 0, count = tabs.itemCount(); index < count; ++index) {
            const int column = ParseInt(tabs.itemText(index));
            if (column >= 1 && column <= kLastVtColumn)
                page.copy.tabStops[static_cast<std::size_t>(column - 1)] = true;
        }
    }

    bool command(PageContext& page, int id, int) override {
        const Control tabs(page.dialog, IDC_VT_TABS);
        switch (id) {
            case IDC_VT_TAB_ADD: add(page.dialog, ParseInt(tabs.text())); break;
            case IDC_VT_TAB_REMOVE:
                // Parsing and formatting again drops leading zeros: a typed "009" looks for "9",
                // the form in which the list holds it.
                if (const std::optional<int> found = tabs.findItem(Format("%i", ParseInt(tabs.text()))))
                    tabs.removeItem(*found);
                break;
            case IDC_VT_TAB_DEFAULT:
                tabs.clearItems();
                // The first default stop is column 9, one past the first eight columns, then 17,
                // 25 and so on up to 129; the next, 137, would lie past the last column. They are
                // produced in ascending order, so they can simply be appended.
                for (int column = kVtTabWidth + 1; column <= kLastVtColumn; column += kVtTabWidth)
                    tabs.addItem(Format("%i", column));
                break;
            case IDC_VT_TAB_CLEAR: tabs.clearItems(); break;
            default: return false;
        }
        // Reached by all four buttons, also when the number was out of range or not found: the
        // field is emptied and takes the focus for the next entry.
        tabs.setText("");
        tabs.focus();
        return true;
    }

    std::optional<LRESULT> message(PageContext& page, UINT message, WPARAM wParam, LPARAM) override {
        if (message != UM_PICKCELL) return std::nullopt;
        // The cell number counts along the rows, so the remainder by the row width is the column
        // from 0. With 80 columns, cell 165 leaves 5 and adds a stop at column 6. The lower bound
        // of 1 prevents a division by zero when the session reports no columns.
        add(page.dialog, static_cast<int>(wParam) % std::max(page.session.columns(), 1) + 1);
        return 0;
    }

private:
    // Shared by the Add button and the cell picker. A column outside 1 to 132 is ignored without a
    // message, which also covers text that parses as 0.
    static void add(HWND dialog, int column) {
        if (column >= 1 && column <= kLastVtColumn) InsertSortedNumber(dialog, IDC_VT_TABS, column);
    }
};

constexpr int kEncryptionButtons[] = {IDC_SEC_STANDARD, IDC_SEC_VEIL};
constexpr std::size_t kEncryptionPasswordTyped = 12;

// The settings are stored with the profile, where nothing uses them: the connection is not encrypted.
class EncryptionPage : public OptionsPage {
public:
    void load(PageContext& page) override {
        const bool on = page.copy.encryption != Encryption::None;
        Control(page.dialog, IDC_SEC_ENCRYPT).setChecked(on);
        // With encryption off the standard button is still checked, so that ticking the box later
        // starts from a definite choice.
        CheckRadioGroup(page.dialog, kEncryptionButtons,
                        page.copy.encryption == Encryption::Veil ? IDC_SEC_VEIL : IDC_SEC_STANDARD);
        const Control password(page.dialog, IDC_SEC_PASSWORD);
        password.limitText(kEncryptionPasswordTyped);
        password.setText(page.copy.encryptionPassword);
        // Comes last because it reads the box and the buttons set above.
        enable(page.dialog);
    }

    // Starts from no encryption and an empty password, then fills in what applies. Only the
    // IDC_SEC_VEIL choice keeps a password, so storing with the box off or with the standard
    // choice discards an earlier one.
    void store(PageContext& page) override {
        page.copy.encryption = Encryption::None;
        page.copy.encryptionPassword.clear();
        if (!Control(page.dialog, IDC_SEC_ENCRYPT).isChecked()) return;
        const bool second = Control(page.dialog, IDC_SEC_VEIL).isChecked();
        page.copy.encryption = second ? Encryption::Veil : Encryption::Standard;
        // The edit's limit holds for typing, not for text set by the program, so a longer password
        // loaded from the profile is cut to 12 characters here.
        if (second)
            page.copy.encryptionPassword =
                Control(page.dialog, IDC_SEC_PASSWORD).text().substr(0, kEncryptionPasswordTyped);
    }

    bool command(PageContext& page, int id, int) override {
        // All three controls decide what may be edited, so a click on any one of them recomputes
        // the whole state.
        if (id != IDC_SEC_ENCRYPT && id != IDC_SEC_STANDARD && id != IDC_SEC_VEIL) return false;
        enable(page.dialog);
        return true;
    }

private:
    // The buttons need the box ticked; the password needs the box and the IDC_SEC_VEIL button.
    // Greyed controls keep their contents, so unticking and ticking again loses nothing until the
    // page is stored.
    static void enable(HWND dialog) {
        const bool on = Control(dialog, IDC_SEC_ENCRYPT).isChecked();
        for (int each : kEncryptionButtons) Control(dialog, each).enable(on);
        Control(dialog, IDC_SEC_PASSWORD).enable(on && Control(dialog, IDC_SEC_VEIL).isChecked());
    }
};

constexpr int kKerberosButtons[] = {IDC_SEC_KERBEROS_4, IDC_SEC_KERBEROS_5};
// Parallel to kKerberosButtons; the profile gets the version number itself, 4 or 5, and not the
// button's index.
constexpr int kKerberosVersions[] = {4, 5};

constexpr Binding kKerberosBindings[] = {
    RadioValues(kKerberosButtons, kKerberosVersions, "Kerberos Version"),
    CheckBox(IDC_SEC_AUTHENTICATE, "Kerberos Authentication"),
    CheckBox(IDC_SEC_KERBEROS_ENCRYPT, "Kerberos Encryption"),
};

}  // namespace

// The page classes are local to this file, so these functions are the way for other code to create
// them.
std::unique_ptr<OptionsPage> MakeVtModelPage() {
    return Make<VtModelPage>();
}
std::unique_ptr<OptionsPage> MakeVtCharacterSetsPage() {
    return Make<VtCharacterSetsPage>();
}
// This page needs nothing beyond its table, so the generic BindingsPage is instantiated directly;
// the keyboard and Kerberos pages do the same. A rule between controls, such as the one in
// VtScreenPage, calls for a derived class.
std::unique_ptr<OptionsPage> MakeVtDisplayPage() {
    return Make<BindingsPage<kVtDisplayBindings>>();
}
std::unique_ptr<OptionsPage> MakeVtScreenPage() {
    return Make<VtScreenPage>();
}
std::unique_ptr<OptionsPage> MakeVtKeyboardPage() {
    return Make<BindingsPage<kVtKeyboardBindings>>();
}
std::unique_ptr<OptionsPage> MakeVtPreferencesPage() {
    return Make<VtPreferencesPage>();
}
std::unique_ptr<OptionsPage> MakeVtTabsPage() {
    return Make<VtTabsPage>();
}
std::unique_ptr<OptionsPage> MakeEncryptionPage() {
    return Make<EncryptionPage>();
}
std::unique_ptr<OptionsPage> MakeKerberosPage() {
    return Make<BindingsPage<kKerberosBindings>>();
}

}  // namespace vantro
