#include "terminal/window/close_sequence.h"

#include "engine/screen/presentation_space.h"
#include "terminal/poppads/poppads.h"

#include <windows.h>

#include "config/dde/dde_server.h"
#include "engine/session_table.h"
#include "engine/tn3270/interpreter.h"
#include "engine/transfer/transfer.h"
#include "engine/win32/sockets.h"
#include "shared/system_settings.h"
#include "shared/text.h"
#include "terminal/ui/help.h"
#include "terminal/ui/message_pump.h"
#include "terminal/ui/messages.h"
#include "terminal/ui/session_windows.h"
#include "terminal/ui/timer_window.h"
#include "terminal/ui/window_menu.h"
#include "terminal/window/session_profiles.h"
#include "terminal/window/start_queue.h"

namespace vantro {
namespace {

void EndConnection(Session& session) {
    // A transfer that loses its host ends unfinished, and the next one may start.
    if (session.isTransferring()) EndTransfer(session, completion::kCancelled);
    if (session.shortName()) RemoveDdeTopic(std::string(1, session.shortName()));
    SetWindowMenuEntry(session, std::nullopt);
    NetCloseSession(session, false);
    StoreText(session.block().identity.hostAddress, "");
    if (!session.isVt()) ClearPresentationSpace(session, false, false);
    InvalidateSession(session);
    PostMessage(HWND_BROADCAST, Registered().sessionClose, session.number(), 0);
}

void DestroySessionWindow(Session& session) {
    HWND window = WindowOf(session);
    if (HWND toolbar = FromHandle32<HWND>(session.block().toolbar.window)) DestroyWindow(toolbar);
    if (HMENU menu = GetMenu(window)) {
        SetMenu(window, nullptr);
        DestroyMenu(menu);
    }
    EndHelp(window);
    if (session.screen().hostDataReceived) SaveSessionSettingsOnClose(session);
    DestroyWindow(window);
}

void AfterWindowDestroyed() {
    const std::vector<Session*> remaining = AllSessions();
    if (remaining.empty()) {
        AbortWaits();
        WriteSystemSettings();
        CloseAllPoppads();
        DestroyTimerWindow();
        PostQuitMessage(0);
        return;
    }
    // The first by slot that has a window: a block that a dialog holds has none yet.
    for (const Session* each : remaining) {
        if (HWND next = WindowOf(*each)) {
            SetActiveWindow(next);
            SetMainWindow(next);
            return;
        }
    }
}

}  // namespace

void RunCloseSequence(Session& session, CloseReason reason) {
    HWND window = WindowOf(session);
    if (!window) return;
    EndConnection(session);

    const CloseFacts facts{.reason = reason,
                           .onDisconnect = session.profile.onDisconnect,
                           .startQueueRunning = StartQueueRunning(),
                           .windowDisabled = !IsWindowEnabled(window),
                           .anotherSessionExists = AnotherSessionExists(session),
                           .silentConnect = session.block().api.silentConnect || Settings().silentConnect};
    switch (DecideClose(facts)) {
        case CloseOutcome::NextQueuedStart: PostMessage(window, UM_STARTSESSIONS, 0, 0); break;
        case CloseOutcome::KeepWindow: break;
        case CloseOutcome::DestroyWindow:
            DestroySessionWindow(session);
            AfterWindowDestroyed();
            break;
        case CloseOutcome::OfferNewSession:
            PostMessage(window, WM_COMMAND, ToInt(MenuCommandId::NewSession), 0);
            break;
    }
}

void CloseSession(Session& session, CloseReason reason) {
    AbortWaits();
    session.screen().keyboardLock = KeyboardLock::Free;
    SetStatusIndicator(session, StatusIndicator::KeyboardLock);
    PostToSession(session, WM_CLOSE, ToInt(reason));
    session.screen().connecting = 0;
}

}  // namespace vantro
