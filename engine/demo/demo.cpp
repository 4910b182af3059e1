#include "engine/demo/demo.h"

#include <fstream>
#include <iterator>

#include "engine/frontend.h"
#include "engine/host/line_mode.h"
#include "engine/telnet/connection.h"
#include "engine/tn3270/interpreter.h"
#include "engine/tn5250/interpreter.h"

namespace vantro {

void ShowDemoFile(Session& session, const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        ShowMessage(&session, UiStringId::DemoFileNotOpened, MessageIcon::None);
        return;
    }
    const std::streamoff size = file.tellg();
    if (size < 0 || static_cast<std::size_t>(size) > kMaxRecordSize) return;

    // The record prefix of the 3270 interpreter, then the file as one record.
    Bytes record{kRecordType3270};
    record.reserve(1 + static_cast<std::size_t>(size));
    file.seekg(0);
    record.insert(record.end(), std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    const ByteView recorded = ByteView(record).subspan(1);

    if (session.is3270()) {
        Process3270Record(session, record);
    } else if (session.is5250()) {
        Process5250Record(session, recorded);
    } else {
        NvtDisplay(session, recorded);
    }
}

}  // namespace vantro
