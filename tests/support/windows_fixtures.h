// What Windows tests set up in their Wine prefix and read back: a PostScript printer whose port is a
// file, and the clipboard's text. For the Windows builds only.
#pragma once

#include <windows.h>
#include <winspool.h>

#include <fstream>
#include <string>

namespace vantro::test {

inline constexpr char kTestPrinterName[] = "Vantro Test Printer";

// Installs the printer, writing its jobs to the file, and makes it the default printer.
inline bool InstallTestPrinter(const std::string& portFile) {
    // The description goes where the spooler keeps the files of its drivers.
    char driverFolder[MAX_PATH] = {};
    DWORD needed = 0;
    GetPrinterDriverDirectory(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(driverFolder), sizeof driverFolder,
                              &needed);
    CreateDirectory((std::string(driverFolder) + "\\3").c_str(), nullptr);
    const std::string ppd = std::string(driverFolder) + "\\3\\vantro_test.ppd";
    std::ofstream(ppd)
        << "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*LanguageLevel: \"2\"\n"
           "*ModelName: \"Vantro Test\"\n*NickName: \"Vantro Test\"\n*ColorDevice: False\n"
           "*DefaultPageSize: Letter\n*PageSize Letter/Letter: \"<</PageSize[612 792]>>setpagedevice\"\n"
           "*DefaultImageableArea: Letter\n*ImageableArea Letter/Letter: \"18 18 594 774\"\n"
           "*DefaultPaperDimension: Letter\n*PaperDimension Letter/Letter: \"612 792\"\n";
    char driverName[] = "Vantro Test PostScript", driverFile[] = "wineps.drv";
    DRIVER_INFO_3 driver{};
    driver.cVersion = 3;
    driver.pName = driverName;
    driver.pDriverPath = driverFile;
    driver.pConfigFile = driverFile;
    driver.pDataFile = const_cast<char*>(ppd.c_str());
    if (!AddPrinterDriverEx(nullptr, 3, reinterpret_cast<BYTE*>(&driver), APD_COPY_NEW_FILES)) return false;
    std::string printerName = kTestPrinterName, port = portFile;
    char processor[] = "winprint", type[] = "RAW";
    PRINTER_INFO_2 printer{};
    printer.pPrinterName = printerName.data();
    printer.pPortName = port.data();
    printer.pDriverName = driverName;
    printer.pPrintProcessor = processor;
    printer.pDatatype = type;
    HANDLE added = AddPrinter(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
    if (!added) return false;
    ClosePrinter(added);
    return SetDefaultPrinter(kTestPrinterName);
}

inline std::string ClipboardText() {
    std::string text;
    if (!OpenClipboard(nullptr)) return text;
    if (const HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const char* memory = static_cast<const char*>(GlobalLock(data))) {
            text = memory;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

}  // namespace vantro::test
