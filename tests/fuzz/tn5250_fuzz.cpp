// 5250 records with keystrokes mixed in. Whatever the host sends and the operator types, nothing is read
// or written out of bounds.
//
// The input is a series of items. A byte below 0xC0 starts a record whose length follows as a word; a
// byte from 0xC0 to 0xDF is a key function, numbered by the next byte; a higher byte types the next byte,
// as an ASCII character when it is even and as EBCDIC when it is odd. The first byte picks the model.
#include <cstddef>
#include <cstdint>

#include "engine/tn5250/interpreter.h"
#include "engine/tn5250/keyboard.h"
#include "tests/fuzz/painted_cells.h"
#include "tests/support/recording_frontend.h"

namespace {

constexpr std::uint8_t kFirstKey = 0xC0;
constexpr std::uint8_t kFirstCharacter = 0xE0;
constexpr int kLastKeyFunction = 467;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantro;
    ByteReader input(ByteView(data, size));
    Profile profile = DefaultProfile(SessionType::Terminal5250);
    profile.model = input.readByte().value_or(0) & 1 ? 5 : 2;
    profile.autoKeyboardUnlock = false;
    Session& session = test::StartSession(profile);
    Reset5250FormatTable(session);
    while (const std::optional<Byte> kind = input.readByte()) {
        if (*kind < kFirstKey) {
            const std::size_t length = input.readWord().value_or(0);
            Process5250Record(session, input.readAtMost(length));
        } else if (*kind < kFirstCharacter) {
            const int code = kFirstKeyFunctionCode + input.readByte().value_or(0);
            if (code <= kLastKeyFunction)
                Run5250Function(session, static_cast<FunctionCode>(code), AfterAid::Return);
        } else {
            const Byte character = input.readByte().value_or(0);
            Type5250Character(session, character & 1 ? -character : character);
        }
        test::Recorded().wire.clear();
    }
    fuzz::PaintBlockScreen(session);
    return 0;
}
