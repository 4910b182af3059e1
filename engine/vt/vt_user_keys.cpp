#include "engine/vt/vt_user_keys.h"

#include <array>
#include <cstdlib>

#include "engine/trace.h"
#include "engine/vt/vt_state.h"

namespace vantro {
namespace {

struct VtUserKeys {
    // Set for the definition string being processed when it may load keys.
    bool loading = false;
    std::array<Bytes, kLastUserKey - kFirstUserKey + 1> texts;
};

VtUserKeys& KeysOf(Session& session) {
    return session.state<VtUserKeys>();
}

}  // namespace

void UdkBegin(Session& session, bool clearAll, bool lock) {
    VtUserKeys& keys = KeysOf(session);
    VtState& state = VtStateOf(session);
    if (state.keysLocked) {
        tprintf("[%i] Attempted to load UDKs, but UDKs are locked!\r\n", session.number());
        keys.loading = false;
        return;
    }
    keys.loading = true;
    state.keysLocked = lock;
    if (clearAll) {
        for (Bytes& text : keys.texts) Bytes().swap(text);
    }
}

void UdkStore(Session& session, int keyIndex, ByteView text, bool valid) {
    VtUserKeys& keys = KeysOf(session);
    if (!keys.loading) return;
    const int index = std::abs(keyIndex);
    if (index < kFirstUserKey || index > kLastUserKey) return;
    Bytes& stored = keys.texts[index - kFirstUserKey];
    if (valid && !text.empty()) {
        stored.assign(text.begin(), text.end());
    } else {
        Bytes().swap(stored);
    }
}

ByteView VtUserKeyText(Session& session, int keyIndex) {
    if (keyIndex < kFirstUserKey || keyIndex > kLastUserKey) return {};
    return KeysOf(session).texts[keyIndex - kFirstUserKey];
}

}  // namespace vantro
