#include "terminal/ui/message_pump.h"

// After windows.h, which the line above brings.
#include <dde.h>

#include <algorithm>
#include <vector>

#include "engine/frontend.h"

namespace vantro {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Another process can change the shared block without a message, so a wait looks again after this long.
constexpr milliseconds kLongestSleep{250};

unsigned abortCount = 0;
unsigned conversationEndsHeld = 0;
std::vector<HWND> modelessDialogs;

// The next message from first to last (0 and 0 for all), but none that ends a DDE conversation while
// those are held.
bool TakeMessage(MSG& message, UINT first, UINT last) {
    if (first == 0 && last == 0) last = ~0u;
    if (conversationEndsHeld == 0 || last < WM_DDE_TERMINATE || first > WM_DDE_TERMINATE)
        return PeekMessage(&message, nullptr, first, last, PM_REMOVE);
    return (first < WM_DDE_TERMINATE &&
            PeekMessage(&message, nullptr, first, WM_DDE_TERMINATE - 1, PM_REMOVE)) ||
           (last > WM_DDE_TERMINATE && PeekMessage(&message, nullptr, WM_DDE_TERMINATE + 1, last, PM_REMOVE));
}

bool AsksToClose(const MSG& message) {
    return message.message == WM_QUIT || message.message == WM_CLOSE ||
           (message.message == WM_SYSCOMMAND && (message.wParam & 0xFFF0) == SC_CLOSE);
}

void PostAgain(const MSG& message) {
    if (message.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(message.wParam));
    } else {
        PostMessage(message.hwnd, message.message, message.wParam, message.lParam);
    }
}

}  // namespace

void AddModelessDialog(HWND dialog) {
    std::erase_if(modelessDialogs, [](HWND window) { return !IsWindow(window); });
    modelessDialogs.push_back(dialog);
}

void DeliverMessage(MSG& message) {
    const bool isKey = message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST;
    if (isKey && !modelessDialogs.empty()) {
        HWND root = GetAncestor(message.hwnd, GA_ROOT);
        const bool isDialog =
            std::find(modelessDialogs.begin(), modelessDialogs.end(), root) != modelessDialogs.end();
        if (isDialog && IsDialogMessage(root, &message)) return;
    }
    TranslateMessage(&message);
    DispatchMessage(&message);
}

void PumpMessages() {
    const unsigned abortCountAtStart = abortCount;
    MSG message;
    while (abortCount == abortCountAtStart && TakeMessage(message, 0, WM_USER - 1)) {
        if (AsksToClose(message)) return PostAgain(message);
        DeliverMessage(message);
    }
}

void AbortWaits() {
    ++abortCount;
}

ConversationEndsHeld::ConversationEndsHeld() {
    ++conversationEndsHeld;
}

ConversationEndsHeld::~ConversationEndsHeld() {
    --conversationEndsHeld;
}

WaitResult WaitUntil(const std::function<bool()>& condition, milliseconds limit) {
    const unsigned abortCountAtStart = abortCount;
    const Clock::time_point start = Clock::now();
    for (;;) {
        if (abortCount != abortCountAtStart) return WaitResult::Aborted;
        if (condition()) return WaitResult::Satisfied;
        const milliseconds left = limit - std::chrono::duration_cast<milliseconds>(Clock::now() - start);
        if (left <= milliseconds::zero()) return WaitResult::TimedOut;

        MSG message;
        if (!TakeMessage(message, 0, 0)) {
            // Looking for a message runs those that were sent, and they may have settled the wait.
            if (abortCount != abortCountAtStart || condition()) continue;
            MsgWaitForMultipleObjects(0, nullptr, FALSE,
                                      static_cast<DWORD>(std::min(left, kLongestSleep).count()), QS_ALLINPUT);
        } else if (message.message == WM_QUIT) {
            PostAgain(message);
            return WaitResult::Aborted;
        } else {
            DeliverMessage(message);
        }
    }
}

}  // namespace vantro
