// The raw job on the default printer that a session keeps open while the host prints through it.
#include <optional>
#include <utility>

#include "engine/frontend.h"
#include "engine/session.h"
#include "terminal/print/printer_setup.h"
#include "terminal/print/raw_printer.h"

namespace vantro {
namespace {

struct HeldPrintJob {
    std::optional<RawPrintJob> job;
};

std::optional<RawPrintJob>& JobOf(Session& session) {
    return session.state<HeldPrintJob>().job;
}

}  // namespace

// The same for each variant's spooler: only opening, writing and closing differ.
RawPrintJob::RawPrintJob(RawPrintJob&& other) noexcept
    : session_(other.session_), job_(std::exchange(other.job_, 0)) {}

RawPrintJob& RawPrintJob::operator=(RawPrintJob&& other) noexcept {
    if (this != &other) {
        close();
        session_ = other.session_;
        job_ = std::exchange(other.job_, 0);
    }
    return *this;
}

RawPrintJob::~RawPrintJob() {
    close();
}

bool OpenRawPrintJob(Session& session) {
    std::optional<RawPrintJob>& job = JobOf(session);
    if (job) return true;
    const std::optional<DefaultPrinter> printer = ReadDefaultPrinter();
    if (printer) job = RawPrintJob::Open(session, printer->name);
    return job.has_value();
}

void WriteRawPrintJob(Session& session, ByteView bytes) {
    if (std::optional<RawPrintJob>& job = JobOf(session)) job->write(bytes);
}

void CloseRawPrintJob(Session& session) {
    std::optional<RawPrintJob>& job = JobOf(session);
    if (!job) return;
    job->close();
    job.reset();
}

}  // namespace vantro
