// The emulator's side of the graphics library. The library is not delivered with this program, so the
// first graphics data of the run says so once, and every graphics field is refused with a data-stream
// error. The programmed-symbol stores that the host names are still remembered for the character-set
// attributes of replies.
#include <array>

#include "engine/frontend.h"
#include "engine/session.h"

namespace vantro {
namespace {

constexpr int kDeviceHeight = 384;
constexpr Byte kBaseSetLcid = 0xF0;
constexpr Byte kAplSetLcid = 0xF1;
constexpr std::size_t kStoreNumberOffset = 6;
constexpr std::size_t kLcidOffset = 4;
constexpr Byte kLoadProgrammedSymbols = 0x06;

struct GraphicsClient {
    bool reportedMissing = false;
    std::array<Byte, 8> storeLcids{};
};

GraphicsClient& Client() {
    static GraphicsClient client;
    return client;
}

}  // namespace

DataStreamError HandleGraphicsField(Session&, ByteView field) {
    GraphicsClient& client = Client();
    if (field.size() > kStoreNumberOffset && field[2] == kLoadProgrammedSymbols) {
        const Byte store = field[kStoreNumberOffset];
        if (store < client.storeLcids.size()) client.storeLcids[store] = field[kLcidOffset];
    }
    if (!client.reportedMissing) {
        client.reportedMissing = true;
        ShowMessage(nullptr, UiStringId::GraphicsLibraryMissing, MessageIcon::Information);
    }
    return DataStreamError::UnsupportedField;
}

// Without the library there is no picture to reset and no reply to give.
void ResetGraphics(Session&) {}
void AppendGraphicsReply(Session&, Byte, Bytes&) {}
void ChangeGraphicsCursor(Session&) {}

Byte LcidToCharacterSet(Byte lcid) {
    if (lcid == 0 || lcid == kBaseSetLcid) return 0;
    if (lcid == kAplSetLcid) return 1;
    const std::array<Byte, 8>& stores = Client().storeLcids;
    for (std::size_t store = 0; store < stores.size(); ++store) {
        if (stores[store] == lcid) return static_cast<Byte>(store);
    }
    return 0;
}

Byte CharacterSetToLcid(Byte characterSet) {
    if (characterSet == 0) return 0;
    if (characterSet == 1) return kAplSetLcid;
    const std::array<Byte, 8>& stores = Client().storeLcids;
    return characterSet < stores.size() ? stores[characterSet] : 0;
}

int GraphicsDeviceHeight() {
    return kDeviceHeight;
}

}  // namespace vantro
