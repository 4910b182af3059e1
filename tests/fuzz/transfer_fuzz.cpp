// Host records against a 3270 session with a transfer under way, in CUT or DFT mode, either way. The PC
// side is the clipboard, so that nothing is written to disk.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/session_table.h"
#include "engine/tn3270/interpreter.h"
#include "engine/transfer/transfer.h"
#include "shared/text.h"
#include "tests/support/recording_frontend.h"

namespace vantro {
namespace {

// Any table will do to reach every path; the codes and sub-tables come from the bytes' own values.
Bytes CodeTable() {
    Bytes table(1536);
    for (int byte = 0; byte < 256; ++byte) {
        table[static_cast<std::size_t>(byte)] = static_cast<Byte>(byte >> 6);
        table[256 + static_cast<std::size_t>(byte)] = static_cast<Byte>(0x81 + (byte & 0x0F));
    }
    for (std::size_t at = 512; at < table.size(); ++at) table[at] = static_cast<Byte>(at);
    return table;
}

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace
}  // namespace vantro

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantro;
    if (size < 2) return 0;
    const Byte choice = data[0];
    Profile profile = DefaultProfile(SessionType::Terminal3270);
    profile.xferBlockSize = 33 + data[1] * 16;
    profile.downloadTo = XferMedium::Clipboard;
    profile.uploadFrom = XferMedium::Clipboard;
    profile.autoClearXferMonitor = choice & 0x02;
    Session& session = test::StartSession(profile);
    test::Recorded().languageTables["CUTXFER"] = CodeTable();
    test::Recorded().clipboard =
        std::string(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 3000));
    StoreText(session.block().transfer.hostFileName, "DATA");
    SessionTransferOptions(session).ascii = choice & 0x04;
    const TransferDirection direction = choice & 0x01 ? TransferDirection::Send : TransferDirection::Receive;
    RequestDialogTransfer(session, direction);
    if ((direction == TransferDirection::Send ? StartUpload(session) : StartDownload(session)) != 0) return 0;

    // Records follow, each a length byte and that many bytes.
    std::size_t at = 2;
    while (at < size) {
        const std::size_t length = std::min<std::size_t>(data[at], size - at - 1);
        Bytes record = {kRecordType3270};
        record.insert(record.end(), data + at + 1, data + at + 1 + length);
        Process3270Record(session, record);
        at += 1 + length;
        if (choice & 0x08) CancelTransfer(session);
        test::Recorded().wire.clear();
    }
    if (session.isTransferring()) EndTransfer(session, 0);
    Check(!session.isTransferring());
    Check(session.updatesAllowed());
    return 0;
}
