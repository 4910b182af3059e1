#include "config/options/options_pages.h"

#include <vector>

#include "terminal/ui/messages.h"

namespace vantro {
namespace {

using enum OptionsCategory;

constexpr SessionType k3270 = SessionType::Terminal3270;
constexpr SessionType k5250 = SessionType::Terminal5250;
constexpr SessionType kBoth = kBlockModeTypes;
constexpr SessionType kVt = SessionType::TerminalTelnet;

constexpr OptionsPageRow kOptionsPages[] = {
    {0, "OPT-3270", MakeTerminal3270Page, 31210, 0, Terminal, k3270},
    {1, "OPT-5250", MakeTerminal5250Page, 31670, 0, Terminal, k5250},
    {4, "OPT-COLOR", MakeColorsPage, 31230, 2, Colors, kBoth},
    {5, "OPT-PALETTE", MakePalettePage, 31310, 11, ColorPalette, kBoth},
    {6, "OPT-CURSOR", MakeCursorPage, 31240, 3, Cursor, kBoth},
    {7, "OPT-DISPLAY", MakeDisplayPage, 31430, 12, Display, k3270},
    {7, "OPT-5250DISPLAY", MakeDisplayPage, 31430, 12, Display, k5250},
    {29, "OPT-EDIT", MakeEditPage, 31800, 13, Edit, kBoth},
    {9, "OPT-ENTRY", MakeEntryAssistPage, 31250, 4, EntryAssist, kBoth},
    {10, "OPT-EXTPROGS", MakeExternalProgramsPage, 31680, 23, ExternalPrograms, kBoth},
    {11, "OPT-XFER", MakeTransferPage, 31260, 5, FileTransfer, k3270},
    {12, "OPT-FONT", MakeFontPage, 31500, 16, Font, kBoth},
    {14, "OPT-PREF", MakeGeneralPage, 31290, 8, General, kBoth},
    {15, "OPT-HOST", MakeHostPage, 31270, 6, Host, kBoth},
    {17, "OPT-KEYB", MakeKeyboardPage, 31570, 21, Keyboard, kBoth},
    {19, "OPT-MOUSE", MakeMousePage, 31280, 7, Mouse, kBoth},
    {21, "OPT-PRT", MakePcPrintPage, 31510, 14, PcPrint, k3270},
    {22, "OPT-PRTSCR", MakePrintPage, 31550, 18, Print, kBoth},
    {23, "OPT-SAVE", MakeSavePage, 31440, 15, Save, kBoth},
    {25, "OPT-TOOL", MakeToolbarPage, 31420, 10, Toolbar, kBoth},
    {27, "OPT-XLAT", MakeTranslatePage, 31560, 19, TranslateTables, kBoth},
    {26, "OPT-WINDOW", MakeWindowTitlePage, 31530, 17, WindowTitle, kBoth},
};

constexpr OptionsPageRow kVtPages[] = {
    {2, "OPT-VT-MODEL", MakeVtModelPage, 31600, 0, VtModel, kVt},
    {28, "OPT-VT-CHARSET", MakeVtCharacterSetsPage, 31640, 1, VtCharacterSets, kVt},
    {4, "OPT-COLOR", MakeVtColorsPage, 31230, 2, Colors, kVt},
    {5, "OPT-PALETTE", MakePalettePage, 31310, 11, ColorPalette, kVt},
    {6, "OPT-CURSOR", MakeCursorPage, 31240, 3, Cursor, kVt},
    {7, "OPT-VT-DISPLAY", MakeVtDisplayPage, 31580, 12, VtDisplay, kVt},
    {10, "OPT-EXTPROGS", MakeExternalProgramsPage, 31680, 23, ExternalPrograms, kVt},
    {12, "OPT-FONT", MakeVtFontPage, 31500, 16, Font, kVt},
    {13, "OPT-VT-SCREEN", MakeVtScreenPage, 31620, 13, VtScreen, kVt},
    {14, "OPT-PREF", MakeGeneralPage, 31290, 8, General, kVt},
    {15, "OPT-HOST", MakeHostPage, 31270, 6, Host, kVt},
    {17, "OPT-KEYB", MakeKeyboardPage, 31570, 21, Keyboard, kVt},
    {18, "OPT-VT-KEYBOARD", MakeVtKeyboardPage, 31590, 20, VtKeyboard, kVt},
    {19, "OPT-MOUSE", MakeVtMousePage, 31280, 7, Mouse, kVt},
    {20, "OPT-VT-PREF", MakeVtPreferencesPage, 31610, 12, VtPreferences, kVt},
    {22, "OPT-PRTSCR", MakePrintPage, 31550, 18, Print, kVt},
    {23, "OPT-VT-SAVE", MakeVtSavePage, 31650, 15, Save, kVt},
    {24, "OPT-VT-TABS", MakeVtTabsPage, 31630, 4, VtTabs, kVt},
    {25, "OPT-TOOL", MakeToolbarPage, 31420, 10, Toolbar, kVt},
    {26, "OPT-WINDOW", MakeWindowTitlePage, 31530, 17, WindowTitle, kVt},
};

// The security pages edit settings that are only stored; no connection is encrypted by them.
constexpr OptionsPageRow kSecurityPages[] = {
    {30, "OPT-ENCRYPT", MakeEncryptionPage, 31660, 22, Encryption, kVt},
    {31, "OPT-KERBEROS", MakeKerberosPage, 31690, 9, Encryption, kVt},
};

}  // namespace

std::span<const OptionsPageRow> OptionsPageTable() {
    return kOptionsPages;
}

std::span<const OptionsPageRow> VtPageTable() {
    return kVtPages;
}

std::span<const OptionsPageRow> VtContainerPageTable() {
    static const std::vector<OptionsPageRow> rows = [] {
        std::vector<OptionsPageRow> all(std::begin(kVtPages), std::end(kVtPages));
        all.insert(all.end(), std::begin(kSecurityPages), std::end(kSecurityPages));
        return all;
    }();
    return rows;
}

std::vector<const OptionsPageRow*> AvailablePages(std::span<const OptionsPageRow> table, SessionType type) {
    std::vector<const OptionsPageRow*> rows;
    for (const OptionsPageRow& row : table) {
        if (HasAny(row.classes, type) && !IsDisabled(row.category)) rows.push_back(&row);
    }
    return rows;
}

void ReportPageError(HWND dialog, int control) {
    PostMessage(dialog, UM_PAGEERROR, static_cast<WPARAM>(control), 0);
}

}  // namespace vantro
