// A printer whose port is a file, made the default one, as the spooler of a test prefix allows.
#pragma once

#include <windows.h>
// After the line above.
#include <winspool.h>

#include <fstream>
#include <string>

namespace vantro::test {

// The path of the port file; empty when the spooler refused.
inline std::string InstallFilePrinter() {
    const std::string ppd = "C:\\windows\\temp\\vantro-test.ppd";
    std::ofstream(ppd)
        << "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
           "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"VTEST.PPD\"\n"
           "*Manufacturer: \"Vantro\"\n*Product: \"(Test)\"\n*ModelName: \"Vantro Test\"\n"
           "*NickName: \"Vantro Test\"\n*PSVersion: \"(3010) 0\"\n*DefaultPageSize: Letter\n"
           "*PageSize Letter: \"<</PageSize[612 792]>>setpagedevice\"\n";
    char name[] = "Vantro Test Printer";
    char driverPath[] = "wineps.drv";
    DRIVER_INFO_3 driver{};
    driver.cVersion = 3;
    driver.pName = name;
    driver.pDriverPath = driverPath;
    driver.pDataFile = const_cast<char*>(ppd.c_str());
    driver.pConfigFile = driverPath;
    if (!AddPrinterDriverEx(nullptr, 3, reinterpret_cast<BYTE*>(&driver), APD_COPY_NEW_FILES)) return {};
    static char port[] = "C:\\windows\\temp\\raw-print.out";
    char processor[] = "WinPrint";
    char dataType[] = "RAW";
    PRINTER_INFO_2 printer{};
    printer.pPrinterName = name;
    printer.pPortName = port;
    printer.pDriverName = name;
    printer.pPrintProcessor = processor;
    printer.pDatatype = dataType;
    HANDLE added = AddPrinter(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
    if (!added) return {};
    ClosePrinter(added);
    if (!SetDefaultPrinter(name)) return {};
    return port;
}

}  // namespace vantro::test
