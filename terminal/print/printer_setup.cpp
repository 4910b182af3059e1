/*
 * Chooses the printer and makes device contexts for it. One setup, a DEVMODE and a DEVNAMES block,
 * is kept for the whole program: the print dialog and LoadDefaultPrinterSetup replace it, and
 * GetPrinterDC uses it when no dialog is wanted. Where no setup is saved, or no context can be
 * made from it, the Windows default printer from the profile entry "device" takes its place.
 */
#include "terminal/print/printer_setup.h"

#include <commdlg.h>
#include <dlgs.h>
#include <winspool.h>

#include "terminal/ui/help.h"
#include "terminal/ui/session_windows.h"

namespace vantro {
namespace {

constexpr int kPrintHelpContext = 31400;

// The setup that the print dialog keeps from one job to the next.
struct PrinterSetup {
    GlobalBlock mode;
    GlobalBlock names;
};

PrinterSetup& Setup() {
    static PrinterSetup setup;
    return setup;
}

// Strips spaces only, not tabs; a text of nothing but spaces comes back empty.
std::string Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

void CentreOnOwner(HWND dialog) {
    HWND owner = GetWindow(dialog, GW_OWNER);
    RECT area{}, box{};
    if (owner) {
        GetWindowRect(owner, &area);
    } else {
        SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    }
    GetWindowRect(dialog, &box);
    const int width = box.right - box.left, height = box.bottom - box.top;
    // Half of the spare room goes on each side: in an owner from 100 to 900, a dialog 400 wide
    // starts at 300. SWP_NOSIZE makes the zero width and height count for nothing.
    SetWindowPos(dialog, nullptr, area.left + (area.right - area.left - width) / 2,
                 area.top + (area.bottom - area.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

UINT_PTR CALLBACK PrintDialogHook(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        CentreOnOwner(dialog);
        return TRUE;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == pshHelp) {
        ShowHelp(dialog, kPrintHelpContext);
        return TRUE;
    }
    return FALSE;
}

// Opening the printer by its saved name is the test for whether it is still installed; the handle
// is closed again at once.
bool SavedPrinterExists() {
    if (!Setup().names) return false;
    const auto* names = static_cast<const DEVNAMES*>(GlobalLock(Setup().names.get()));
    if (!names) return false;
    HANDLE printer = nullptr;
    // DEVNAMES holds its names as character offsets from its own start, so the locked address is
    // the base, and the block must stay locked while the name is in use.
    const bool exists = OpenPrinter(
        const_cast<char*>(reinterpret_cast<const char*>(names) + names->wDeviceOffset), &printer, nullptr);
    GlobalUnlock(Setup().names.get());
    if (exists) ClosePrinter(printer);
    return exists;
}

OwnedDc DcFromSavedSetup() {
    if (!Setup().names) return {};
    const auto* names = static_cast<const DEVNAMES*>(GlobalLock(Setup().names.get()));
    if (!names) return {};
    const char* base = reinterpret_cast<const char*>(names);
    // With no saved DEVMODE the pointer is null, and CreateDC takes the driver's own defaults.
    const auto* mode = Setup().mode ? static_cast<const DEVMODE*>(GlobalLock(Setup().mode.get())) : nullptr;
    OwnedDc dc(CreateDC(base + names->wDriverOffset, base + names->wDeviceOffset, nullptr, mode));
    if (mode) GlobalUnlock(Setup().mode.get());
    GlobalUnlock(Setup().names.get());
    return dc;
}

std::optional<PrinterDc> AskForPrinter(Session& session, HWND owner) {
    PRINTDLG dialog{.lStructSize = sizeof dialog};
    dialog.hwndOwner = owner;
    // The dialog may free these handles or put others in their place, so ownership passes to it
    // and whatever it holds afterwards is taken back, also when the user cancels.
    dialog.hDevMode = Setup().mode.release();
    dialog.hDevNames = Setup().names.release();
    dialog.Flags =
        PD_RETURNDC | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE | PD_SHOWHELP | PD_ENABLEPRINTHOOK;
    // The choice to print a selection is offered only while cells are marked.
    dialog.Flags |= session.block().mouse.marked ? PD_SELECTION : PD_NOSELECTION;
    dialog.lpfnPrintHook = PrintDialogHook;
    const BOOL printed = PrintDlg(&dialog);
    Setup().mode.reset(dialog.hDevMode);
    Setup().names.reset(dialog.hDevNames);
    if (!printed || !dialog.hDC) return std::nullopt;
    return PrinterDc{OwnedDc(dialog.hDC), (dialog.Flags & PD_SELECTION) != 0};
}

}  // namespace

void LoadDefaultPrinterSetup(HWND owner) {
    PRINTDLG dialog{.lStructSize = sizeof dialog};
    dialog.hwndOwner = owner;
    dialog.Flags = PD_RETURNDEFAULT;
    // On failure the setup saved earlier stays as it was.
    if (!PrintDlg(&dialog)) return;
    Setup().mode.reset(dialog.hDevMode);
    Setup().names.reset(dialog.hDevNames);
}

// Splits an entry such as "Office, winspool, LPT1:" into "Office", "winspool" and "LPT1:". All
// three parts must be there: "Office,winspool" leaves the third empty and gives nothing, as does
// an empty entry.
std::optional<DefaultPrinter> ParseDefaultPrinterEntry(std::string_view entry) {
    std::string parts[3];
    for (std::string& part : parts) {
        const std::size_t comma = entry.find(',');
        part = Trimmed(entry.substr(0, comma));
        entry = comma == std::string_view::npos ? std::string_view{} : entry.substr(comma + 1);
        if (part.empty()) return std::nullopt;
    }
    return DefaultPrinter{parts[0], parts[1], parts[2]};
}

std::optional<DefaultPrinter> ReadDefaultPrinter() {
    char entry[512] = {};
    GetProfileString("windows", "device", "", entry, sizeof entry);
    return ParseDefaultPrinterEntry(entry);
}

OwnedDc CreateDefaultPrinterDC() {
    const std::optional<DefaultPrinter> printer = ReadDefaultPrinter();
    if (!printer) return {};
    // The entry may name the printer's own driver file rather than the spooler that stands for it.
    OwnedDc dc(CreateDC(printer->driver.c_str(), printer->name.c_str(), nullptr, nullptr));
    if (!dc) dc.reset(CreateDC("WINSPOOL", printer->name.c_str(), nullptr, nullptr));
    return dc;
}

bool PrinterPrintsInColor() {
    if (Setup().names) {
        const auto* names = static_cast<const DEVNAMES*>(GlobalLock(Setup().names.get()));
        if (names) {
            const char* base = reinterpret_cast<const char*>(names);
            // The driver answers 1 for colour, 0 for none and -1 when the call fails, so a failure
            // counts as no colour.
            const LONG color = DeviceCapabilities(base + names->wDeviceOffset, base + names->wOutputOffset,
                                                  DC_COLORDEVICE, nullptr, nullptr);
            GlobalUnlock(Setup().names.get());
            return color > 0;
        }
    }
    const std::optional<DefaultPrinter> printer = ReadDefaultPrinter();
    return printer && DeviceCapabilities(printer->name.c_str(), printer->port.c_str(), DC_COLORDEVICE,
                                         nullptr, nullptr) > 0;
}

// Without asking, the saved setup is tried before the default printer, and the result stands for
// the whole screen, never a selection.
std::optional<PrinterDc> GetPrinterDC(Session& session, HWND owner, bool ask) {
    if (!ask) {
        OwnedDc dc = DcFromSavedSetup();
        if (!dc) dc = CreateDefaultPrinterDC();
        if (!dc) return std::nullopt;
        return PrinterDc{std::move(dc), false};
    }
    // A printer removed since the last job is forgotten, with its mode, so that the dialog starts
    // from the default one.
    if (Setup().names && !SavedPrinterExists()) {
        Setup().mode.reset();
        Setup().names.reset();
    }
    return AskForPrinter(session, owner);
}

}  // namespace vantro
