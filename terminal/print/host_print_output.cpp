// Where host print data goes: a raw job on the default printer, a parallel port, or the clipboard.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "engine/frontend.h"
#include "shared/win32/files.h"
#include "terminal/print/port_file.h"
#include "terminal/print/printer_setup.h"
#include "terminal/print/raw_printer.h"
#include "terminal/ui/session_windows.h"

namespace vantro {
namespace {

// A host can send print data without end; the clipboard takes this much of one job.
constexpr std::size_t kMostClipboardText = 8 * 1024 * 1024;

// OpenHostPrintOutput clears the whole state and then fills at most one of job, port and
// clipboardText; which one is set tells WriteHostPrintOutput where the bytes go.
struct HostPrintOutput {
    std::optional<RawPrintJob> job;
    OwnedHandle port;
    std::optional<std::string> clipboardText;
    bool clipboardFull = false;
};

HostPrintOutput& OutputOf(Session& session) {
    return session.state<HostPrintOutput>();
}

// Counts from Lpt1, so Lpt1 gives 1 and Lpt3 gives 3 as long as the three enumerators follow one
// another.
int PortNumber(PrintDestination destination) {
    return static_cast<int>(destination) - static_cast<int>(PrintDestination::Lpt1) + 1;
}

void HandToClipboard(Session& session, const std::string& text) {
    // CF_TEXT ends at a null, hence the extra byte, which c_str() supplies in the copy below.
    GlobalBlock block(GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, text.size() + 1));
    if (!block) return;
    if (void* memory = GlobalLock(block.get())) {
        std::memcpy(memory, text.c_str(), text.size() + 1);
        GlobalUnlock(block.get());
    } else {
        return;
    }
    if (!OpenClipboard(WindowOf(session))) return;
    EmptyClipboard();
    // Once SetClipboardData succeeds the system owns the memory, so the block must be let go here;
    // after a failure it stays ours to free.
    if (SetClipboardData(CF_TEXT, block.get())) block.release();
    CloseClipboard();
}

}  // namespace

bool OpenHostPrintOutput(Session& session) {
    HostPrintOutput& output = OutputOf(session);
    // Drops what an earlier output left open or unsent, so that two destinations are not set at
    // once.
    output = {};
    switch (const PrintDestination destination = session.profile.hostPrintOutput) {
        case PrintDestination::Printer: {
            LoadDefaultPrinterSetup(WindowOf(session));
            const std::optional<DefaultPrinter> printer = ReadDefaultPrinter();
            if (!printer) {
                ShowMessage(&session, UiStringId::NoPrinterForHostPrint, MessageIcon::Information);
                return false;
            }
            output.job = RawPrintJob::Open(session, printer->name);
            return output.job.has_value();
        }
        case PrintDestination::Lpt1:
        case PrintDestination::Lpt2:
        case PrintDestination::Lpt3:
            output.port = OpenPortFile(PortNumber(destination));
            return static_cast<bool>(output.port);
        case PrintDestination::Clipboard: output.clipboardText.emplace(); return true;
    }
    return false;
}

bool WriteHostPrintOutput(Session& session, ByteView bytes) {
    HostPrintOutput& output = OutputOf(session);
    if (output.job) return output.job->write(bytes);
    if (output.port) return WriteAll(output.port.get(), bytes);
    if (output.clipboardText) {
        // The subtraction cannot wrap, because no append goes past the limit. With 8,388,600 bytes
        // held, room is 8: of 20 new bytes the first 8 are kept, clipboardFull is set and the
        // caller gets false.
        const std::size_t room = kMostClipboardText - output.clipboardText->size();
        output.clipboardText->append(bytes.begin(), bytes.begin() + std::min(room, bytes.size()));
        if (bytes.size() <= room) return true;
        output.clipboardFull = true;
        return false;
    }
    return false;
}

void CloseHostPrintOutput(Session& session) {
    HostPrintOutput& output = OutputOf(session);
    // Text that was cut at the limit is still handed over, and the warning follows it.
    if (output.clipboardText) HandToClipboard(session, *output.clipboardText);
    if (output.clipboardFull) ShowMessage(&session, UiStringId::HostPrintClipboardFull, MessageIcon::Warning);
    output = {};
}

}  // namespace vantro
