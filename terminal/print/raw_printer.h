// Raw print jobs: bytes that go to a printer as they are, past its driver. Each variant of the program
// supplies these routines over its own spooler.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/session.h"
#include "shared/bytes.h"

namespace vantro {

class RawPrintJob {
public:
    // Opens the printer, starts a document and a page; nothing when any of it fails.
    static std::optional<RawPrintJob> Open(Session& session, const std::string& printerName);
    RawPrintJob(RawPrintJob&& other) noexcept;
    RawPrintJob& operator=(RawPrintJob&& other) noexcept;
    ~RawPrintJob();

    // False when the printer took less than all.
    bool write(ByteView bytes);
    // Ends page and document and closes the printer; false when the spooler refused the end.
    bool close();

private:
    RawPrintJob(Session& session, std::intptr_t job) : session_(&session), job_(job) {}

    Session* session_;
    // The spooler's handle of the open printer or job; 0 once closed.
    std::intptr_t job_;
};

}  // namespace vantro
