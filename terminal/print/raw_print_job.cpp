// A raw job on the default printer that a session keeps open while the host prints through it.
#include <windows.h>

#include <winspool.h>

#include <string>

#include "engine/frontend.h"
#include "engine/session.h"
#include "terminal/ui/language.h"

namespace vantro {
namespace {

struct RawPrintJob {
    HANDLE printer = nullptr;
};

std::string DefaultPrinterName() {
    DWORD length = 0;
    GetDefaultPrinter(nullptr, &length);
    if (length == 0) return {};
    std::string name(length, '\0');
    if (!GetDefaultPrinter(name.data(), &length)) return {};
    name.resize(length > 0 ? length - 1 : 0);
    return name;
}

}  // namespace

bool OpenRawPrintJob(Session& session) {
    RawPrintJob& job = session.state<RawPrintJob>();
    if (job.printer) return true;
    std::string printer = DefaultPrinterName();
    if (printer.empty() || !OpenPrinter(printer.data(), &job.printer, nullptr)) return false;
    std::string name = GetUiString(UiStringId::PrintJobName);
    char dataType[] = "RAW";
    DOC_INFO_1 document{name.data(), nullptr, dataType};
    if (StartDocPrinter(job.printer, 1, reinterpret_cast<BYTE*>(&document)) == 0) {
        ClosePrinter(job.printer);
        job.printer = nullptr;
        return false;
    }
    session.block().header.rawPrintJobOpen = 1;
    return true;
}

void WriteRawPrintJob(Session& session, ByteView bytes) {
    RawPrintJob& job = session.state<RawPrintJob>();
    if (!job.printer || bytes.empty()) return;
    DWORD written = 0;
    WritePrinter(job.printer, const_cast<Byte*>(bytes.data()), static_cast<DWORD>(bytes.size()), &written);
}

void CloseRawPrintJob(Session& session) {
    RawPrintJob& job = session.state<RawPrintJob>();
    if (!job.printer) return;
    EndDocPrinter(job.printer);
    ClosePrinter(job.printer);
    job.printer = nullptr;
    session.block().header.rawPrintJobOpen = 0;
}

}  // namespace vantro
