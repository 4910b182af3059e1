// The pages of the options dialog and of the VT options container: each row of a page table names the
// page's template and the page, and says for which sessions it exists.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <span>

#include "config/options/bindings.h"
#include "engine/session.h"
#include "shared/features.h"

namespace vantro {

// Session state that a VT page edits beside the profile: it is taken over on OK when it was changed.
struct VtLiveModes {
    bool online = true;
    bool displayControls = false;
    bool operator==(const VtLiveModes&) const = default;
};

// What a page works on: the dialog that holds its controls, the session, and the dialog's copy of the
// session's settings.
struct PageContext {
    HWND dialog;
    Session& session;
    Profile& copy;
    VtLiveModes& vtModes;
};

// A page loads its controls from the copy every time it is shown and stores them every time it is left.
// The bindings are loaded before `load` and stored after `store`.
class OptionsPage {
public:
    virtual ~OptionsPage() = default;
    virtual std::span<const Binding> bindings() const { return {}; }
    virtual void load(PageContext&) {}
    virtual void store(PageContext&) {}
    // True when the page answered the command.
    virtual bool command(PageContext&, int /*id*/, int /*notification*/) { return false; }
    // Any other message of the dialog while the page shows, such as drawing and UM_PICKCELL.
    virtual std::optional<LRESULT> message(PageContext&, UINT, WPARAM, LPARAM) { return std::nullopt; }
    // Whether a cell picked on the session's screen goes to the page.
    virtual bool picksCells() const { return false; }
};

using PageMaker = std::unique_ptr<OptionsPage> (*)();

template <class Page>
std::unique_ptr<OptionsPage> Make() {
    return std::make_unique<Page>();
}

// A page that is its bindings and nothing more.
template <const auto& Table>
class BindingsPage : public OptionsPage {
public:
    std::span<const Binding> bindings() const override { return Table; }
};

struct OptionsPageRow {
    int caption;  // in the text list of page captions
    const char* templateName;
    PageMaker make;
    int helpContext;
    int icon;  // the cell in the page-icon bitmap
    OptionsCategory category;
    SessionType classes;
};

// The pages of 3270 and 5250 sessions.
std::span<const OptionsPageRow> OptionsPageTable();
// The pages of VT sessions.
std::span<const OptionsPageRow> VtPageTable();
// The VT options container's pages: the VT pages and the stored security settings.
std::span<const OptionsPageRow> VtContainerPageTable();

// The rows that the session's class has and that are not disabled.
std::vector<const OptionsPageRow*> AvailablePages(std::span<const OptionsPageRow> table, SessionType type);

// The pages, by the part of the program they set up.
std::unique_ptr<OptionsPage> MakeHostPage();
std::unique_ptr<OptionsPage> MakeTerminal3270Page();
std::unique_ptr<OptionsPage> MakeTerminal5250Page();
std::unique_ptr<OptionsPage> MakeKeyboardPage();
std::unique_ptr<OptionsPage> MakeGeneralPage();
std::unique_ptr<OptionsPage> MakeEditPage();
std::unique_ptr<OptionsPage> MakeEntryAssistPage();
std::unique_ptr<OptionsPage> MakeTransferPage();
std::unique_ptr<OptionsPage> MakePcPrintPage();
std::unique_ptr<OptionsPage> MakeExternalProgramsPage();

std::unique_ptr<OptionsPage> MakeDisplayPage();
std::unique_ptr<OptionsPage> MakeCursorPage();
std::unique_ptr<OptionsPage> MakeFontPage();
std::unique_ptr<OptionsPage> MakeColorsPage();
std::unique_ptr<OptionsPage> MakePalettePage();
std::unique_ptr<OptionsPage> MakeMousePage();
std::unique_ptr<OptionsPage> MakeToolbarPage();
std::unique_ptr<OptionsPage> MakeWindowTitlePage();
std::unique_ptr<OptionsPage> MakePrintPage();
std::unique_ptr<OptionsPage> MakeSavePage();
std::unique_ptr<OptionsPage> MakeTranslatePage();

std::unique_ptr<OptionsPage> MakeVtModelPage();
std::unique_ptr<OptionsPage> MakeVtCharacterSetsPage();
std::unique_ptr<OptionsPage> MakeVtColorsPage();
std::unique_ptr<OptionsPage> MakeVtDisplayPage();
std::unique_ptr<OptionsPage> MakeVtFontPage();
std::unique_ptr<OptionsPage> MakeVtScreenPage();
std::unique_ptr<OptionsPage> MakeVtKeyboardPage();
std::unique_ptr<OptionsPage> MakeVtMousePage();
std::unique_ptr<OptionsPage> MakeVtPreferencesPage();
std::unique_ptr<OptionsPage> MakeVtSavePage();
std::unique_ptr<OptionsPage> MakeVtTabsPage();

std::unique_ptr<OptionsPage> MakeEncryptionPage();
std::unique_ptr<OptionsPage> MakeKerberosPage();

// The colour-table entry of a screen position that the colours page selects when the cell is picked: on a
// 5250 screen that of the attribute governing it, on a 3270 screen that of its own or its field's
// extended colour, else that of its field attribute.
int PickedColorEntry(const Session& session, int position);

// Shared by the pages: beeps and puts the focus on the control, through the dialog.
void ReportPageError(HWND dialog, int control);

}  // namespace vantro
