/*
 * Sends raw bytes to a printer as one document with a single page, from Open to close. The printer
 * handle is kept as an integer in job_, where 0 means closed, and the session's rawPrintJobOpen is
 * set and cleared along with it.
 */
#include "terminal/print/raw_printer.h"

#include <winspool.h>

#include <utility>

#include "engine/frontend.h"

namespace vantro {

std::optional<RawPrintJob> RawPrintJob::Open(Session& session, const std::string& printerName) {
    char rawType[] = "RAW";
    PRINTER_DEFAULTS defaults{.pDatatype = rawType, .pDevMode = nullptr, .DesiredAccess = PRINTER_ACCESS_USE};
    HANDLE printer = nullptr;
    if (!OpenPrinter(const_cast<char*>(printerName.c_str()), &printer, &defaults)) return std::nullopt;
    std::string name = GetUiString(UiStringId::PrintJobName);
    DOC_INFO_1 document{.pDocName = name.data(), .pOutputFile = nullptr, .pDatatype = rawType};
    if (StartDocPrinter(printer, 1, reinterpret_cast<BYTE*>(&document)) == 0) {
        ClosePrinter(printer);
        return std::nullopt;
    }
    // Each failing step undoes the ones before it in reverse order, and the session's flag is set
    // only after all have succeeded.
    if (!StartPagePrinter(printer)) {
        EndDocPrinter(printer);
        ClosePrinter(printer);
        return std::nullopt;
    }
    session.block().header.rawPrintJobOpen = 1;
    return RawPrintJob(session, reinterpret_cast<std::intptr_t>(printer));
}

bool RawPrintJob::write(ByteView bytes) {
    if (!job_) return false;
    DWORD written = 0;
    const DWORD count = static_cast<DWORD>(bytes.size());
    return WritePrinter(reinterpret_cast<HANDLE>(job_), const_cast<Byte*>(bytes.data()), count, &written) &&
           written == count;
}

bool RawPrintJob::close() {
    if (!job_) return true;
    // Emptying job_ first makes a second close do nothing and answer true.
    HANDLE printer = reinterpret_cast<HANDLE>(std::exchange(job_, 0));
    // The results are stored separately so that every step runs, whatever the one before it
    // answered.
    const bool pageEnded = EndPagePrinter(printer);
    const bool documentEnded = EndDocPrinter(printer);
    ClosePrinter(printer);
    session_->block().header.rawPrintJobOpen = 0;
    return pageEnded && documentEnded;
}

}  // namespace vantro
