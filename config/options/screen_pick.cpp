#include "config/options/screen_pick.h"

#include "terminal/ui/messages.h"

namespace vantro {
namespace {

struct ScreenPick {
    HWND target = nullptr;
};

}  // namespace

void SetScreenPickTarget(Session& session, HWND target) {
    session.state<ScreenPick>().target = target;
}

bool IsPickingScreen(Session& session) {
    HWND target = session.state<ScreenPick>().target;
    return target && IsWindow(target);
}

bool OfferScreenPick(Session& session, int position) {
    HWND target = session.state<ScreenPick>().target;
    if (!target || !IsWindow(target) || position < 0 || position >= session.screenSize()) return false;
    SendMessage(target, UM_PICKCELL, static_cast<WPARAM>(position), 0);
    return true;
}

}  // namespace vantro
