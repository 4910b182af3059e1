#include "terminal/ui/timer_window.h"

#include "engine/session_table.h"
#include "shared/profile.h"
#include "shared/system_settings.h"
#include "shared/text.h"
#include "terminal/ui/messages.h"
#include "terminal/ui/session_windows.h"
#include "terminal/ui/variant.h"

namespace vantro {
namespace {

HWND timerWindow = nullptr;
ATOM installedAtom = 0;

}  // namespace

LRESULT CALLBACK TimerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (const std::optional<LRESULT> answer = AnswerVariantTimerMessage(window, message, wParam, lParam))
        return *answer;
    switch (message) {
        case UM_PING: return 1;
        case UM_SESSIONFROMLETTER: return SessionSlotFromLetter(static_cast<char>(LOBYTE(wParam)));
        case UM_SETHLLAPICALLBACK:
        case UM_APISOCKETEVENT1:
        case WM_CREATE:
        case WM_CLOSE:
        case WM_TIMER:
        case WM_DESTROY: return 0;
        default: return DefWindowProc(window, message, wParam, lParam);
    }
}

bool RegisterTimerWindowClass(HINSTANCE instance) {
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = TimerWindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kTimerWindowClass;
    return RegisterClass(&windowClass) != 0;
}

void UnregisterTimerWindowClass(HINSTANCE instance) {
    UnregisterClass(kTimerWindowClass, instance);
}

bool CreateTimerWindow(HINSTANCE instance) {
    timerWindow = CreateWindow(kTimerWindowClass, kTimerWindowTitle, WS_CAPTION, 0, 0, 0, 0, nullptr, nullptr,
                               instance, nullptr);
    return timerWindow != nullptr;
}

HWND TimerWindow() {
    return IsWindow(timerWindow) ? timerWindow : nullptr;
}

void DestroyTimerWindow() {
    if (HWND window = TimerWindow()) DestroyWindow(window);
    timerWindow = nullptr;
}

int SessionSlotFromLetter(char letter) {
    for (const Session* session : AllSessions()) {
        if (session->number() >= Settings().maximumSessions) break;
        if (session->shortName() == letter && WindowOf(*session)) return session->number();
    }
    return -1;
}

void AddInstalledAtom() {
    if (installedAtom != 0) return;
    const std::string name = ToUpper(kProgramWord) + "-INSTALLED";
    if (!GlobalFindAtom(name.c_str())) installedAtom = GlobalAddAtom(name.c_str());
}

void DeleteInstalledAtom() {
    if (installedAtom != 0) GlobalDeleteAtom(std::exchange(installedAtom, 0));
}

}  // namespace vantro
