// The program-wide printer setup and the device contexts of print jobs.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "engine/session.h"
#include "shared/win32/handles.h"

namespace vantro {

struct DefaultPrinter {
    std::string name;
    std::string driver;
    std::string port;
};

// Takes the default printer's mode and names into the setup without showing a dialog.
void LoadDefaultPrinterSetup(HWND owner);

// The default printer of the Windows settings: name, driver and port, separated by commas. Nothing when a
// part is missing.
std::optional<DefaultPrinter> ParseDefaultPrinterEntry(std::string_view entry);
std::optional<DefaultPrinter> ReadDefaultPrinter();

OwnedDc CreateDefaultPrinterDC();

struct PrinterDc {
    OwnedDc dc;
    bool selectionOnly = false;  // the user chose to print the marked cells
};

// Whether the printer of the saved setup, or else the default printer, prints in colour.
bool PrinterPrintsInColor();

// Without asking, a device context from the saved setup, or of the default printer. Asking shows the
// print dialog; nothing when it was cancelled or no printer can be had.
std::optional<PrinterDc> GetPrinterDC(Session& session, HWND owner, bool ask);

}  // namespace vantro
