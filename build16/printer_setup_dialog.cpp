#include "build16/printer_setup_dialog.h"

#include <commdlg.h>
#include <dlgs.h>

#include "terminal/ui/help.h"

namespace vantro {
namespace {

constexpr int kPrinterSetupHelpContext = 31410;

UINT_PTR CALLBACK SetupDialogHook(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) return TRUE;
    if (message == WM_COMMAND && LOWORD(wParam) == pshHelp) {
        ShowHelp(dialog, kPrinterSetupHelpContext);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

std::optional<PrinterChoice> ShowPrinterSetupDialog(HWND owner) {
    PRINTDLG dialog{.lStructSize = sizeof dialog};
    dialog.hwndOwner = owner;
    dialog.Flags = PD_PRINTSETUP | PD_SHOWHELP | PD_ENABLESETUPHOOK;
    dialog.lpfnSetupHook = SetupDialogHook;
    const bool chosen = PrintDlg(&dialog) != 0;
    PrinterChoice choice{GlobalBlock(dialog.hDevMode), GlobalBlock(dialog.hDevNames)};
    if (!chosen) return std::nullopt;
    return choice;
}

}  // namespace vantro
