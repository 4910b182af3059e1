// The hub through which every change of a session reaches the programs that watch it: the registered
// messages of EHLLAPI clients, and the advises of DDE conversations.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "config/dde/dde_server.h"
#include "engine/dde/session_items.h"
#include "engine/frontend.h"
#include "engine/session.h"
#include "shared/win32/handles.h"
#include "terminal/ui/messages.h"

namespace vantro {
namespace {

constexpr ChangeBits kScreenBits = ChangeBits::Ps | ChangeBits::Cursor | ChangeBits::Alarm;

// The code of the "WinHLLAPIAsync" message for the bits; 0 when they call for none.
int AsyncCode(ChangeBits bits) {
    const bool oia = HasAny(bits, ChangeBits::Oia);
    const bool screen = HasAny(bits, kScreenBits);
    if (oia && screen) return 23;
    if (screen) return 22;
    return oia ? 21 : 0;
}

}  // namespace

void NotifySessionChange(Session& session, ChangeBits bits) {
    ScbApiClient& client = session.block().api;
    const ChangeBits previous = client.pending;
    client.pending |= bits;
    client.accumulated |= bits;
    if (client.notificationsHeld) return;

    const ChangeBits pending = client.pending;
    if (HasAny(pending, client.advised)) {
        const std::string topic(1, session.shortName());
        for (unsigned bit = 1; bit <= static_cast<unsigned>(ChangeBits::FileTransfer); bit <<= 1) {
            const auto change = static_cast<ChangeBits>(bit);
            if (!HasAny(pending & client.advised, change)) continue;
            if (const std::optional<std::string_view> item = DdeAdviseItemName(change))
                DdePostItemAdvise(topic, *item);
        }
    }

    const auto mask = static_cast<ChangeBits>(client.watched & 0xFFFF);
    if (HasAny(pending, mask)) {
        if (HWND window = FromHandle32<HWND>(client.updateWindow)) {
            const auto before = static_cast<std::uint16_t>(previous & mask);
            const auto now = static_cast<std::uint16_t>(pending & mask);
            PostMessage(window, Registered().sessionUpdate, static_cast<Byte>(session.shortName()),
                        MAKELPARAM(now, before));
        }
        const int code = AsyncCode(pending);
        HWND window = FromHandle32<HWND>(client.asyncWindow);
        if (window && code != 0) {
            const auto address = reinterpret_cast<std::uintptr_t>(&session.block());
            PostMessage(window, Registered().hllapiAsync, static_cast<WPARAM>((address >> 16) & 0xFFFF),
                        MAKELPARAM(23, code));
        }
    }
    client.pending = ChangeBits::None;
}

}  // namespace vantro
