// Raw print jobs through the spooler's job functions of Windows 3.x.
#include "terminal/print/raw_printer.h"

#include <utility>

#include "build16/windows3.h"
#include "engine/frontend.h"

namespace vantro {

std::optional<RawPrintJob> RawPrintJob::Open(Session& session, const std::string& printerName) {
    const win3::HPJOB job = win3::OpenJob(printerName, GetUiString(UiStringId::PrintJobName));
    if (win3::IsSpoolError(job)) return std::nullopt;
    if (win3::IsSpoolError(win3::StartSpoolPage(job))) {
        win3::CloseJob(job);
        return std::nullopt;
    }
    session.block().header.rawPrintJobOpen = 1;
    return RawPrintJob(session, job);
}

bool RawPrintJob::write(ByteView bytes) {
    if (!job_) return false;
    return !win3::IsSpoolError(win3::WriteSpool(static_cast<win3::HPJOB>(job_), bytes));
}

bool RawPrintJob::close() {
    if (!job_) return true;
    const auto job = static_cast<win3::HPJOB>(std::exchange(job_, 0));
    const bool pageEnded = !win3::IsSpoolError(win3::EndSpoolPage(job));
    const bool jobClosed = !win3::IsSpoolError(win3::CloseJob(job));
    session_->block().header.rawPrintJobOpen = 0;
    return pageEnded && jobClosed;
}

}  // namespace vantro
