// The printer-setup dialog of the 16-bit program, with its Help button.
#pragma once

#include <windows.h>

#include <optional>

#include "shared/win32/handles.h"

namespace vantro {

// What was chosen: the printer's mode and names, as the print dialog takes them back.
struct PrinterChoice {
    GlobalBlock mode;
    GlobalBlock names;
};

// Nothing when it was cancelled or there is no printer to set up.
std::optional<PrinterChoice> ShowPrinterSetupDialog(HWND owner);

}  // namespace vantro
