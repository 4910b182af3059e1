// Whatever a host sends, in whatever reads, the telnet layer and what it hands records to stay in bounds.
#include <cstddef>
#include <cstdint>

#include "engine/host/receive.h"
#include "tests/support/recording_frontend.h"

namespace {

constexpr vantro::SessionType kTypes[] = {vantro::SessionType::Terminal3270,
                                          vantro::SessionType::Terminal5250,
                                          vantro::SessionType::TerminalTelnet};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantro;
    if (size < 2) return 0;
    // The first byte picks the session, the second how the stream is cut into reads.
    Profile profile = DefaultProfile(kTypes[data[0] % 3]);
    profile.tn3270e = (data[0] & 0x04) != 0;
    profile.model = 2 + (data[0] >> 3) % 4;
    profile.luName = (data[0] & 0x80) != 0 ? "LU1" : "";
    Session& session = test::StartSession(profile);
    session.block().options.blockMode = (data[0] & 0x40) != 0;
    const std::size_t readSize = 1 + data[1] % 64;
    const ByteView stream(data + 2, size - 2);
    for (std::size_t at = 0; at < stream.size(); at += readSize) {
        TelnetReceive(session, stream.subspan(at, std::min(readSize, stream.size() - at)));
    }
    return 0;
}
