/*
 * Keeps a working copy of a pair of code tables, one per direction, and shows a three-row window
 * onto each around its current code. Moving either side looks its code up in that side's table and
 * moves the other side to the result, so both are redrawn together. Typed numbers go into the
 * working copy when an edit loses the focus, and the copy reaches the profile or the global table
 * only in store(). A page of the options dialog and a modal dialog wrap the same editor and
 * forward commands and scroll messages to it; open() has to run first.
 */
#include "config/options/translate_dialog.h"

#include <algorithm>

#include "config/options/options_pages.h"
#include "config/settings/settings_file.h"
#include "engine/translation.h"
#include "language/ids/options.h"
#include "shared/system_settings.h"
#include "shared/text.h"
#include "shared/win32/controls.h"
#include "terminal/ui/dialog.h"
#include "terminal/ui/language.h"
#include "terminal/ui/session_windows.h"

namespace vantro {
namespace {

constexpr int kHelpContext = 31330;
constexpr int kLastCode = 255;
constexpr int kPageStep = 16;
constexpr char kGlobalEntry[] = "[Global]";

// Control ids of one direction. Slot 0 shows the code before the current one, slot 1 the current
// code and slot 2 the one after it.
struct Side {
    int codes[3];
    int translations[3];  // the middle one is the edit
    int scroll;
};

constexpr Side kAsciiSide = {{IDC_XLAT_ASCII_CODE_1, IDC_XLAT_ASCII_CODE_2, IDC_XLAT_ASCII_CODE_3},
                             {IDC_XLAT_ASCII_TO_1, IDC_XLAT_ASCII_EDIT, IDC_XLAT_ASCII_TO_3},
                             IDC_XLAT_ASCII_SCROLL};
constexpr Side kEbcdicSide = {{IDC_XLAT_EBCDIC_CODE_1, IDC_XLAT_EBCDIC_CODE_2, IDC_XLAT_EBCDIC_CODE_3},
                              {IDC_XLAT_EBCDIC_TO_1, IDC_XLAT_EBCDIC_EDIT, IDC_XLAT_EBCDIC_TO_3},
                              IDC_XLAT_EBCDIC_SCROLL};

constexpr int kModeButtons[] = {IDC_XLAT_DECIMAL, IDC_XLAT_HEX};
// Greyed while the global entry is selected. The table list itself is left out, so that another
// table can still be chosen.
constexpr int kEnabledControls[] = {IDC_XLAT_ASCII_EDIT,   IDC_XLAT_EBCDIC_EDIT, IDC_XLAT_DEFAULT,
                                    IDC_XLAT_DECIMAL,      IDC_XLAT_HEX,         IDC_XLAT_ASCII_SCROLL,
                                    IDC_XLAT_EBCDIC_SCROLL};

// A table that fails to load comes back value-initialised instead of as an error.
TranslateTable NationalTableByName(std::string_view name) {
    return LoadXlatTable(FindNationalTable(name).resource).value_or(TranslateTable{});
}

}  // namespace

// The order matters: setEditForm() reads hex_, enableControls() reads the list selection through
// isGlobal(), and redraw() moves a scroll thumb only if its bar is already enabled.
void TranslateEditor::open(HWND dialog, Profile* session) {
    dialog_ = dialog;
    session_ = session;
    hex_ = false;
    ascii_ = ebcdic_ = 0;
    CheckRadioGroup(dialog, kModeButtons, IDC_XLAT_DECIMAL);
    setEditForm();
    for (const Side* side : {&kAsciiSide, &kEbcdicSide})
        SetScrollRange(GetDlgItem(dialog, side->scroll), SB_CTL, 0, kLastCode, FALSE);
    const Control names(dialog, IDC_XLAT_TABLE);
    names.clearItems();
    // Has to be the first entry, because isGlobal() recognises it by index 0.
    if (session) names.addItem(kGlobalEntry);
    for (const NationalTable& table : NationalTableList()) names.addItem(table.name);
    if (session) {
        // A session on the program's table has no private one yet, so the program's is what it shows.
        working_ = session->privateTranslateTables ? session->privateTable : GlobalTranslateTable();
        std::optional<int> chosen;
        if (session->privateTranslateTables) chosen = names.findItem(session->privateLanguage);
        if (!chosen) {
            session->privateTranslateTables = false;
            chosen = 0;
        }
        names.select(*chosen);
    } else {
        working_ = GlobalTranslateTable();
        // There is no global entry here, so the list opens on the national table of the program's
        // language, or on the first one if that name is not listed.
        names.select(names.findItem(FindNationalTable(Settings().language).name).value_or(0));
    }
    enableControls();
    redraw();
}

// Without a session this is false whatever is selected, which keeps the controls enabled when the
// global table itself is edited. With a session, no selection counts as the global entry.
bool TranslateEditor::isGlobal() const {
    return session_ && Control(dialog_, IDC_XLAT_TABLE).selection().value_or(0) == 0;
}

void TranslateEditor::enableControls() const {
    const bool enabled = !isGlobal();
    for (int id : kEnabledControls) Control(dialog_, id).enable(enabled);
}

// Limits the characters, not the value: three decimal digits still admit 999, which storeEdit()
// brings into range.
void TranslateEditor::setEditForm() const {
    for (int id : {IDC_XLAT_ASCII_EDIT, IDC_XLAT_EBCDIC_EDIT}) {
        const Control edit(dialog_, id);
        edit.setFilter(hex_ ? EditFilter::HexDigits : EditFilter::Digits);
        edit.limitText(hex_ ? 2 : 3);
    }
}

// Fixed width in both bases: 10 becomes "0A" or "010".
std::string TranslateEditor::number(int value) const {
    return hex_ ? Format("%2.2X", value) : Format("%.3i", value);
}

// Shows position - 1 to position + 1. At position 0 the first row is blank, and at 255 the last
// one is, since 256 is no code.
void TranslateEditor::redrawSide(bool ascii) const {
    const Side& side = ascii ? kAsciiSide : kEbcdicSide;
    const int position = ascii ? ascii_ : ebcdic_;
    const auto& half = ascii ? working_.toEbcdic : working_.toAscii;
    if (IsWindowEnabled(GetDlgItem(dialog_, side.scroll)))
        SetScrollPos(GetDlgItem(dialog_, side.scroll), SB_CTL, position, TRUE);
    for (int slot = 0; slot < 3; ++slot) {
        const int code = position + slot - 1;
        // Also guards the lookup below: a blank row never indexes the table, where -1 cast to
        // size_t would be far out of bounds.
        const bool blank = code < 0 || code > kLastCode;
        Control(dialog_, side.codes[slot]).setText(blank ? std::string() : number(code));
        Control(dialog_, side.translations[slot])
            .setText(blank ? std::string() : number(half[static_cast<std::size_t>(code)]));
    }
}

void TranslateEditor::redraw() const {
    redrawSide(true);
    redrawSide(false);
}

// Writes to the side's current position, so it has to run before that position changes. Only the
// one direction is altered: a new ASCII to EBCDIC value leaves toAscii as it was. A typed 999 is
// stored as 255.
void TranslateEditor::storeEdit(bool ascii) {
    const std::string text = Control(dialog_, ascii ? IDC_XLAT_ASCII_EDIT : IDC_XLAT_EBCDIC_EDIT).text();
    const int value = hex_ ? static_cast<int>(ParseHex(text)) : ParseInt(text);
    auto& half = ascii ? working_.toEbcdic : working_.toAscii;
    half[static_cast<std::size_t>(ascii ? ascii_ : ebcdic_)] =
        static_cast<Byte>(std::clamp(value, 0, kLastCode));
}

// The moved side leads and the other follows its translation. If toEbcdic[65] is 193, moving the
// ASCII side to 65 puts the EBCDIC side at 193, showing 192 to 194. Callers may pass positions
// outside the range: a page down from 250 asks for 266 and ends at 255.
void TranslateEditor::moveTo(bool ascii, int position) {
    position = std::clamp(position, 0, kLastCode);
    if (ascii) {
        ascii_ = position;
        ebcdic_ = working_.toEbcdic[static_cast<std::size_t>(position)];
    } else {
        ebcdic_ = position;
        ascii_ = working_.toAscii[static_cast<std::size_t>(position)];
    }
    redraw();
}

// Returns false for a bar that is not one of the two, so that the caller can leave the message to
// others.
bool TranslateEditor::scroll(HWND bar, int code, int thumb) {
    const int id = GetDlgCtrlID(bar);
    if (id != IDC_XLAT_ASCII_SCROLL && id != IDC_XLAT_EBCDIC_SCROLL) return false;
    const bool ascii = id == IDC_XLAT_ASCII_SCROLL;
    const int position = ascii ? ascii_ : ebcdic_;
    switch (code) {
        case SB_LINEUP: moveTo(ascii, position - 1); break;
        case SB_LINEDOWN: moveTo(ascii, position + 1); break;
        case SB_PAGEUP: moveTo(ascii, position - kPageStep); break;
        case SB_PAGEDOWN: moveTo(ascii, position + kPageStep); break;
        case SB_TOP: moveTo(ascii, 0); break;
        case SB_BOTTOM: moveTo(ascii, kLastCode); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: moveTo(ascii, thumb); break;
        // Gives the focus back to the edit once scrolling ends; its EN_SETFOCUS then selects the
        // number, ready to be overtyped.
        case SB_ENDSCROLL:
            Control(dialog_, ascii ? IDC_XLAT_ASCII_EDIT : IDC_XLAT_EBCDIC_EDIT).focus();
            break;
        default: break;
    }
    return true;
}

bool TranslateEditor::command(int id, int notification) {
    switch (id) {
        case IDC_XLAT_ASCII_EDIT:
        case IDC_XLAT_EBCDIC_EDIT:
            if (notification == EN_KILLFOCUS) storeEdit(id == IDC_XLAT_ASCII_EDIT);
            if (notification == EN_SETFOCUS) Control(dialog_, id).send(EM_SETSEL, 0, -1);
            return true;
        case IDC_XLAT_DECIMAL:
        case IDC_XLAT_HEX:
            // Clicking a button takes the focus from the edit first, so a pending number is stored
            // in the old base before hex_ changes.
            hex_ = Control(dialog_, IDC_XLAT_HEX).isChecked();
            setEditForm();
            redraw();
            return true;
        case IDC_XLAT_DEFAULT:
            // Replaces the whole working table, edits included. Moving to the unchanged ASCII
            // position realigns the EBCDIC side with the reloaded translations.
            working_ = NationalTableByName(Control(dialog_, IDC_XLAT_TABLE).text());
            moveTo(true, ascii_);
            return true;
        case IDC_XLAT_TABLE:
            if (notification != CBN_SELCHANGE) return true;
            // During CBN_SELCHANGE a combo box's own text can still be the previous entry, so the
            // name is taken from the selected item.
            if (!isGlobal())
                working_ = NationalTableByName(Control(dialog_, IDC_XLAT_TABLE).selectedText().value_or(""));
            enableControls();
            redraw();
            return true;
        default: return false;
    }
}

// Pressing Enter for OK leaves the focus in the edit, so no EN_KILLFOCUS has stored its number
// yet; the two checks do that first.
void TranslateEditor::store() {
    if (GetFocus() == GetDlgItem(dialog_, IDC_XLAT_ASCII_EDIT)) storeEdit(true);
    if (GetFocus() == GetDlgItem(dialog_, IDC_XLAT_EBCDIC_EDIT)) storeEdit(false);
    if (!session_) {
        // The writer is not handed the table, so the global one has to be updated before the call.
        GlobalTranslateTable() = working_;
        WriteProfileSettings(nullptr, {}, ProfileSettingsMode::GlobalOverrides);
        return;
    }
    if (isGlobal()) {
        session_->privateTranslateTables = false;
        session_->privateLanguage.clear();
        return;
    }
    // The name is stored with the table because open() needs it to find the list entry again.
    session_->privateTranslateTables = true;
    session_->privateLanguage = Control(dialog_, IDC_XLAT_TABLE).selectedText().value_or("");
    session_->privateTable = working_;
}

namespace {

class TranslatePage : public OptionsPage {
public:
    // The editor keeps this pointer, and store() writes through it rather than through its own
    // argument, so the copy has to stay in place while the page is in use.
    void load(PageContext& page) override { editor_.open(page.dialog, &page.copy); }
    void store(PageContext&) override { editor_.store(); }
    bool command(PageContext&, int id, int notification) override {
        return editor_.command(id, notification);
    }
    std::optional<LRESULT> message(PageContext&, UINT message, WPARAM wParam, LPARAM lParam) override {
        // Both orientations are accepted, as the bar is identified by its control id. wParam
        // carries the scroll code in its low word and the thumb position in its high word.
        if (message != WM_VSCROLL && message != WM_HSCROLL) return std::nullopt;
        if (!editor_.scroll(reinterpret_cast<HWND>(lParam), LOWORD(wParam), HIWORD(wParam)))
            return std::nullopt;
        return 0;
    }

private:
    TranslateEditor editor_;
};

class TranslateTableDialog : public Dialog {
public:
    TranslateTableDialog() : Dialog("XLATEDLG", kHelpContext) {}

private:
    // The null profile is what selects the global table.
    void onInit() override { editor_.open(window(), nullptr); }
    void onOk() override {
        editor_.store();
        end(IDOK);
    }
    void onCommand(int id, int notification) override { editor_.command(id, notification); }
    std::optional<LRESULT> onMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The base class goes first, and scrolling is looked at only if it gave no answer.
        if (std::optional<LRESULT> answer = Dialog::onMessage(message, wParam, lParam)) return answer;
        if (message != WM_VSCROLL && message != WM_HSCROLL) return std::nullopt;
        if (!editor_.scroll(reinterpret_cast<HWND>(lParam), LOWORD(wParam), HIWORD(wParam)))
            return std::nullopt;
        return 0;
    }

    TranslateEditor editor_;
};

}  // namespace

std::unique_ptr<OptionsPage> MakeTranslatePage() {
    return Make<TranslatePage>();
}

void ShowTranslateTableDialog(Session& session) {
    TranslateTableDialog dialog;
    dialog.runModal(WindowOf(session));
    // Repaints after OK and Cancel alike. The window is looked up again because it may have gone
    // while the dialog ran, and a null handle would make InvalidateRect repaint every window.
    if (HWND window = WindowOf(session)) InvalidateRect(window, nullptr, TRUE);
}

}  // namespace vantro
