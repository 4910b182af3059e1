#include "terminal/window/session_window.h"

#include "engine/session_table.h"
#include "shared/system_settings.h"
#include "shared/win32/handles.h"

namespace vantro {
namespace {

Session* SessionOfWindow(HWND window) {
    Session* session = SessionAt(static_cast<int>(GetWindowLong(window, 0)));
    return session && FromHandle32<HWND>(session->block().header.window) == window ? session : nullptr;
}

}  // namespace

LRESULT CALLBACK SessionWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto& session = *static_cast<Session*>(reinterpret_cast<CREATESTRUCT*>(lParam)->lpCreateParams);
        SetWindowLong(window, 0, session.number());
        session.block().header.window = ToHandle32(window);
        return DefWindowProc(window, message, wParam, lParam);
    }
    if (!SessionOfWindow(window)) return DefWindowProc(window, message, wParam, lParam);
    return DefWindowProc(window, message, wParam, lParam);
}

bool CreateSessionWindow(Session& session, int showCommand, bool /*createToolbar*/) {
    const HWND window = CreateWindow(
        kApplicationTitle, kApplicationTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, GetModuleHandle(nullptr), &session);
    if (!window) {
        FreeSessionControlBlock(session);
        return false;
    }
    ShowWindow(window, showCommand);
    return true;
}

bool StartNewSession(Session& session) {
    if (!FromHandle32<HWND>(session.block().header.window))
        return CreateSessionWindow(session, SW_HIDE, true);
    return true;
}

}  // namespace vantro
