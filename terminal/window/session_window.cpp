/*
 * Handles what Windows, the sockets and the program's own messages bring to a session window.
 * SessionWindowProc finds the session through the slot number in the window bytes and hands the
 * message to Dispatch, which answers it or leaves it to DefWindowProc. The slot is stored at
 * WM_NCCREATE and the handle in the block is cleared at WM_NCDESTROY, so messages outside that
 * span get the default treatment. The saved blink time, the click-through flag and the last menu
 * selection are shared by all session windows.
 */
#include "terminal/window/session_window.h"

#include <windowsx.h>

#include <optional>

#include "config/dde/dde_server.h"
#include "config/options/screen_pick.h"
#include "engine/screen/selection.h"
#include "engine/session_table.h"
#include "engine/trace.h"
#include "engine/transfer/transfer.h"
#include "engine/win32/app_resources.h"
#include "engine/win32/graphics_client.h"
#include "engine/win32/program.h"
#include "engine/win32/sockets.h"
#include "macro/engine/macro_commands.h"
#include "shared/system_settings.h"
#include "shared/win32/handles.h"
#include "terminal/keyboard/key_processing.h"
#include "terminal/paint/colors.h"
#include "terminal/paint/fonts.h"
#include "terminal/paint/session_dc.h"
#include "terminal/paint/status_painter.h"
#include "terminal/poppads/poppads.h"
#include "terminal/print/dib.h"
#include "terminal/print/printer_setup.h"
#include "terminal/scrollback/scrollback_view.h"
#include "terminal/selection/selection.h"
#include "terminal/shortcuts/shortcuts.h"
#include "terminal/toolbar/toolbar.h"
#include "terminal/ui/help.h"
#include "terminal/ui/language.h"
#include "terminal/ui/message_box.h"
#include "terminal/ui/message_pump.h"
#include "terminal/ui/messages.h"
#include "terminal/ui/session_windows.h"
#include "terminal/ui/timer_window.h"
#include "terminal/window/close_sequence.h"
#include "terminal/window/menu_commands.h"
#include "terminal/window/menu_state.h"
#include "terminal/window/session_dialogs.h"
#include "terminal/window/start_queue.h"

namespace vantro {
namespace {

constexpr UINT_PTR kCaretTimer = 1;
// In milliseconds. A caret that blinks every 30 seconds looks solid. The timer period is 5 seconds
// shorter, so the blink time is set again before the interval has run out.
constexpr UINT kSolidCaretBlinkTime = 30'000;
constexpr UINT kCaretTimerPeriod = 25'000;

// The blink time to go back to when the focus leaves. SetCaretBlinkTime works on the whole desktop
// and not just on this window, so OnKillFocus has to restore it.
std::optional<UINT> savedBlinkTime;
// A click on a child window lets the activation click that follows through to the window.
bool letNextActivationClickThrough = false;

// The menu item that F1 asks help for.
struct MenuSelection {
    // A command id, or the position in the menu when flags has MF_POPUP.
    UINT item = 0;
    UINT flags = 0;
} lastMenuSelection;

// Window bytes start as zero, so a window that has not stored its slot yet would seem to belong to
// slot 0. Comparing the handle in the block with the window rules that out and gives null instead.
Session* SessionOfWindow(HWND window) {
    Session* session = SessionAt(static_cast<int>(GetWindowLong(window, 0)));
    return session && WindowOf(*session) == window ? session : nullptr;
}

// Runs before the session is looked up, so that WM_NCCREATE itself and the messages that follow
// during creation, such as WM_CREATE, already find their session.
void OnNonClientCreate(HWND window, const CREATESTRUCT& create) {
    Session& session = *static_cast<Session*>(create.lpCreateParams);
    SetWindowLong(window, 0, session.number());
    session.block().header.window = ToHandle32(window);
}

void OnSetFocus(Session& session, HWND window) {
    // The window with the focus becomes the main window, which is also the one that answers
    // WM_SETTINGCHANGE for the whole program.
    SetMainWindow(window);
    session.block().paint.hasFocus = 1;
    KeyboardOf(session).altUsed = false;
    if (session.profile.solidCursor) {
        // Saved only when nothing is saved yet: a second focus message without a loss between them
        // would read back the 30,000 set here and lose the user's own value.
        if (!savedBlinkTime) savedBlinkTime = GetCaretBlinkTime();
        SetCaretBlinkTime(kSolidCaretBlinkTime);
        SetTimer(window, kCaretTimer, kCaretTimerPeriod, nullptr);
    }
    CreateSessionCaret(session);
    ShowGinCursor(session);
    SetPoppadsTopmost(true);
}

void OnKillFocus(Session& session, HWND window) {
    if (session.profile.solidCursor && savedBlinkTime) {
        SetCaretBlinkTime(*savedBlinkTime);
        KillTimer(window, kCaretTimer);
    }
    savedBlinkTime.reset();
    HideCaret(window);
    DestroyCaret();
    session.block().paint.hasFocus = 0;
    KeyboardOf(session).altUsed = false;
    HideGinCursor(session);
    SetAlaPrefix(session, false);
    SetPoppadsTopmost(false);
}

// The painting flag covers the whole life of the PaintDc. The inner block is there so that the DC
// is gone before the flag is cleared.
void OnPaint(Session& session, HWND window) {
    session.block().fonts.resizeNeeded = 0;
    session.block().header.painting = 1;
    {
        const PaintDc paint(window);
        DrawWindowBackground(session, paint.get());
        static bool firstPaint = true;
        // The flag is one for the program, not one for each window, so the poppads open with the
        // first paint of whichever session window comes first. It is cleared before the call, so a
        // paint that arrives during it does not open them again.
        if (std::exchange(firstPaint, false)) OpenActivePoppads(session);
        const HeldSessionDc held(session);
        if (held.held()) {
            RedrawSessionScreen(session, true);
            // The block-mode painter draws the marking with the cells.
            if (!IsBlockModeSession(session)) RedrawMarking(session);
        }
    }
    session.block().header.painting = 0;
}

// The poppads go down with the last session window and come back with the first.
void FollowWithPoppads(HWND window, WPARAM sizeType) {
    if (sizeType == SIZE_RESTORED || sizeType == SIZE_MAXIMIZED) return ShowPoppads(SW_RESTORE);
    if (sizeType != SIZE_MINIMIZED) return;
    // Any other session window that is visible and not minimized keeps the poppads up. A hidden
    // window does not count.
    for (const Session* each : AllSessions()) {
        HWND other = WindowOf(*each);
        if (other && other != window && IsWindowVisible(other) && !IsIconic(other)) return;
    }
    ShowPoppads(SW_MINIMIZE);
}

// True makes the window answer WM_QUERYENDSESSION with FALSE, which refuses the shutdown. With the
// setting off, DefWindowProc answers and lets it go on.
bool RefuseEndOfWindowsSession(HWND window) {
    if (!Settings().queryShutdown) return false;
    ShowMessageOver(window, GetUiString(UiStringId::CloseSessionsBeforeShutdown), MessageIcon::Warning,
                    kApplicationTitle);
    return true;
}

// Waits are aborted and the keyboard lock and connecting state cleared before each close.
// SendMessage returns only when the window has handled WM_CLOSE, so each window has had its turn
// before ShutdownProgram runs. The close reason travels in wParam, where Dispatch reads it.
void OnEndOfWindowsSession() {
    AbortWaits();
    for (Session* session : AllSessions()) {
        session->screen().keyboardLock = KeyboardLock::Free;
        SetStatusIndicator(*session, StatusIndicator::KeyboardLock);
        session->screen().connecting = 0;
        if (HWND window = WindowOf(*session)) SendMessage(window, WM_CLOSE, ToInt(CloseReason::User), 0);
    }
    ShutdownProgram();
}

// False when the close is put off or refused, or the command was already handled as a key.
bool LetSystemClose(Session& session, HWND window) {
    // While the API is busy the close is only noted in the block, and the user is not asked.
    if (session.block().api.busy) {
        session.block().api.closeRequested = 1;
        return false;
    }
    return !Settings().promptOnClose || AskYesNo(window, GetUiString(UiStringId::ConfirmCloseWindow));
}

void OnInitMenu(Session& session, HWND window, HMENU menu) {
    // Other menus announce themselves with the same message, and their items are left alone.
    if (menu != GetMenu(window)) return;
    MenuFacts facts{.hasSelection = session.block().mouse.marked != 0,
                    .isVt = session.isVt(),
                    .scrollbackShown = session.block().vt.scrollbackShown != 0,
                    .maximized = IsZoomed(window) != FALSE,
                    .connected = session.isConnected(),
                    .pasteContinues = CanContinuePaste()};
    // Another program may hold the clipboard open. Then clipboardHasText keeps its initial value
    // and the rest of the menu is still updated.
    if (OpenClipboard(window)) {
        facts.clipboardHasText =
            IsClipboardFormatAvailable(CF_TEXT) || IsClipboardFormatAvailable(CF_OEMTEXT);
        CloseClipboard();
    }
    for (const MenuItemState& item : MenuItemStates(facts))
        EnableMenuCommand(menu, item.command, item.enabled);
    UpdateMacroMenu(session, menu);
}

// A popup's help is that of the item at its place in the window's menu.
void OnMenuHelp(HWND window) {
    UINT context = lastMenuSelection.item;
    if (lastMenuSelection.flags & MF_POPUP) {
        HMENU menu = GetMenu(window);
        context = menu ? GetMenuItemID(menu, static_cast<int>(lastMenuSelection.item)) : 0;
    }
    // GetMenuItemID gives 0 for a separator and -1 for an item that opens a submenu. Neither is a
    // help context, so nothing is shown.
    if (context != 0 && context != UINT(-1)) ShowHelp(window, static_cast<int>(context));
}

bool OnMouseActivate(LPARAM lParam) {
    // A click in the client area that only activates the window is eaten, so it does not start a
    // marking. The flag is good for one activation and is cleared even when the click fell outside
    // the client area.
    const bool swallow = LOWORD(lParam) == HTCLIENT && !letNextActivationClickThrough;
    letNextActivationClickThrough = false;
    return swallow;
}

// In help mode the mouse only shows the help pointer.
void OnMouseMessage(Session& session, UINT message, WPARAM wParam, LPARAM lParam) {
    if (KeyboardOf(session).helpMode) {
        static const HCURSOR helpCursor = LoadCursor(LanguageModule(), "WHATSTHIS");
        if (message == WM_MOUSEMOVE && helpCursor) SetCursor(helpCursor);
        return;
    }
    // The GIN cursor has first claim on the mouse; only what it does not use reaches the
    // selection. The coordinates are read as signed, since a captured mouse can be left of or
    // above the window: -5 would come out of LOWORD as 65531.
    if (HandleGinMouse(session, message, wParam, lParam)) return;
    OnSessionMouse(session, message, wParam, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
}

// The bitmap is the screen's picture; the palette is a copy of the program's, which the clipboard then owns.
void RenderFormat(Session& session, UINT format) {
    if (format != CF_PALETTE) {
        RenderClipboardFormat(session, format);
        return;
    }
    OwnedPalette copy = CopyPalette(SessionPalette());
    // SetClipboardData takes ownership only when it succeeds. After a failure the copy is not
    // released, so OwnedPalette still disposes of it.
    if (copy && SetClipboardData(CF_PALETTE, copy.get())) copy.release();
}

void RenderAllClipboardFormats(Session& session, HWND window) {
    // WM_RENDERFORMAT arrives while the requesting program has the clipboard open, so RenderFormat
    // does not open it. For WM_RENDERALLFORMATS the window must do so itself.
    if (!OpenClipboard(window)) return;
    // Only what this window still owns is rendered.
    if (GetClipboardOwner() == window) {
        RenderFormat(session, CF_BITMAP);
        RenderFormat(session, CF_PALETTE);
    }
    CloseClipboard();
}

// A wait for host data may hold input and painting back, so those go first once a screen is up.
void OnSocketEvent(Session& session, WPARAM socketWord, LPARAM eventWord) {
    if (session.screen().hostDataReceived) PumpMessages();
    // The pumped messages may have closed the session. Its memory is still readable here because
    // SessionWindowProc keeps closed sessions until it returns, but the event must not be handled
    // any more.
    if (session.isClosed()) return;
    const HeldSessionDc held(session);
    HandleSocketEvent(session, socketWord, eventWord);
}

void OnConnect(Session& session) {
    const HeldSessionDc held(session);
    NetConnect(session);
}

// The count of palette entries that changed.
LRESULT RealizeProgramPalette(HWND window) {
    if (!InPaletteMode()) return 0;
    const WindowDc dc(window);
    SelectPalette(dc.get(), SessionPalette(), FALSE);
    const UINT changed = RealizePalette(dc.get());
    // A changed entry means that pixels already drawn may now show other colors, so the whole
    // window is painted again.
    if (changed != 0) InvalidateRect(window, nullptr, TRUE);
    return changed;
}

void OnConnectFailed(Session& session) {
    const ScbApiClient& api = session.block().api;
    // Any one of the three settings silences the message. The session is closed in either case.
    if (!api.suppressConnectFailed && !api.silentConnect && !Settings().silentConnect)
        ShowMessage(&session, UiStringId::ConnectFailed, MessageIcon::Warning);
    CloseSession(session, CloseReason::Host);
}

// A value is the final answer to the message. An empty result, reached by break, means that
// DefWindowProc still has to see it, also when something was done here first.
std::optional<LRESULT> Dispatch(Session& session, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: InstallMenuHelpHook(); return 0;
        case WM_SIZE:
            OnSessionSize(session, static_cast<int>(wParam), LOWORD(lParam), HIWORD(lParam));
            ResizeToolbar(session, static_cast<int>(wParam), LOWORD(lParam));
            FollowWithPoppads(window, wParam);
            return 0;
        case WM_SETFOCUS: OnSetFocus(session, window); return 0;
        case WM_KILLFOCUS: OnKillFocus(session, window); return 0;
        case WM_PAINT: OnPaint(session, window); return 0;
        case WM_CLOSE: RunCloseSequence(session, static_cast<CloseReason>(wParam)); return 0;
        case WM_QUERYENDSESSION:
            if (RefuseEndOfWindowsSession(window)) return FALSE;
            break;
        case WM_ENDSESSION:
            if (wParam) OnEndOfWindowsSession();
            return 0;
        case WM_SETCURSOR:
            if (KeyboardOf(session).helpMode) return TRUE;
            if (LOWORD(lParam) == HTCLIENT && IsPickingScreen(session) && LoadedResources().handCursor) {
                SetCursor(LoadedResources().handCursor);
                return TRUE;
            }
            break;
        case WM_PARENTNOTIFY:
            if (LOWORD(wParam) == WM_LBUTTONDOWN) letNextActivationClickThrough = true;
            break;
        case WM_MOUSEACTIVATE:
            if (OnMouseActivate(lParam)) return MA_ACTIVATEANDEAT;
            break;
        case WM_GETMINMAXINFO: {
            // The default handling fills in the limits first, then the largest tracking size is
            // doubled: a width of 1940 becomes 3880. Returning 0 keeps DefWindowProc from running
            // a second time and overwriting that.
            DefWindowProc(window, message, wParam, lParam);
            auto& limits = *reinterpret_cast<MINMAXINFO*>(lParam);
            limits.ptMaxTrackSize.x *= 2;
            limits.ptMaxTrackSize.y *= 2;
            return 0;
        }
        case WM_DESTROY:
            // A transfer that the window takes with it ends unfinished, so no partial file is kept.
            if (session.isTransferring()) EndTransfer(session, completion::kCancelled);
            break;
        case WM_NCDESTROY:
            ReleaseGraphicsBitmap(session);
            // From here on SessionOfWindow no longer matches this window. The block is given up
            // last, and the default handling that follows uses only the window handle.
            session.block().header.window = 0;
            FreeSessionControlBlock(session);
            break;
        case WM_COMMAND: RunMenuCommand(session, LOWORD(wParam), lParam); return 0;
        case WM_SYSCOMMAND:
            // Windows uses the low four bits of the command for itself, so they are masked off:
            // 0xF063 becomes 0xF060, which is SC_CLOSE.
            if ((wParam & 0xFFF0) == SC_CLOSE && !LetSystemClose(session, window)) return 0;
            // A key that ran a function swallows the system command that it also brings.
            return HandleKeyboardMessage(session, message, wParam, lParam);
        case WM_TIMER:
            if (wParam == kCaretTimer) SetCaretBlinkTime(kSolidCaretBlinkTime);
            return 0;
        case WM_INITMENU: OnInitMenu(session, window, reinterpret_cast<HMENU>(wParam)); return 0;
        case WM_MENUSELECT: lastMenuSelection = {LOWORD(wParam), HIWORD(wParam)}; break;
        case WM_PALETTECHANGED:
            // The change came from this window's own RealizePalette. Realizing again in reply
            // could go on without end.
            if (reinterpret_cast<HWND>(wParam) == window) return 0;
            return RealizeProgramPalette(window);
        case WM_QUERYNEWPALETTE: return RealizeProgramPalette(window);
        case WM_VSCROLL:
            ScrollbackScrollBar(session, LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
            return 0;
        case WM_KEYDOWN:
            // While the scrollback is shown it gets the key first. A key that it does not use goes
            // on as ordinary input.
            if (session.block().vt.scrollbackShown && ScrollbackViewKey(session, static_cast<int>(wParam)))
                return 0;
            return HandleKeyboardMessage(session, message, wParam, lParam);
        case WM_KEYUP:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
        case WM_CHAR:
        case UM_DRAINTYPEAHEAD:
        case UM_QUEUEDKEY:
        case UM_RUNFUNCTION: return HandleKeyboardMessage(session, message, wParam, lParam);
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK: OnMouseMessage(session, message, wParam, lParam); return 0;
        case WM_RENDERFORMAT: RenderFormat(session, static_cast<UINT>(wParam)); return 0;
        case WM_RENDERALLFORMATS: RenderAllClipboardFormats(session, window); return 0;
        case UM_HELP: OnMenuHelp(window); return 0;
        case UM_REDRAWSTATUS: RedrawStatusLine(session); return 0;
        case UM_APISOCKETEVENT1:
        case UM_APISOCKETEVENT2:
        case UM_SOCKETEVENT: OnSocketEvent(session, wParam, lParam); return 0;
        case UM_APISOCKETEVENT3:
        // These two messages carry the socket word in lParam and the event word in wParam, the
        // reverse of the three above, so they are swapped back here.
        case UM_APISOCKETEVENT4: OnSocketEvent(session, lParam, wParam); return 0;
        case UM_CONNECT: OnConnect(session); return 0;
        case UM_STARTTRANSFER: RunXferStartAction(session, static_cast<TransferDirection>(wParam)); return 0;
        // The queue belongs to the program, so the session is not passed on. A wParam of 0 brings
        // no new block and asks for the next record of the present queue.
        case UM_STARTSESSIONS: StartQueuedSession(reinterpret_cast<HGLOBAL>(wParam)); return 0;
        case UM_HOSTMESSAGE: ShowHostMessage(session, reinterpret_cast<HGLOBAL>(wParam)); return 0;
        case UM_CONNECTFAILED: OnConnectFailed(session); return 0;
        case UM_TOOLBAROPTIONS: ShowToolbarOptionsDialog(session); return 0;
        case UM_OPENPOPPAD: CreatePoppadWindow(session, static_cast<int>(lParam)); return 0;
        case WM_SYSCOLORCHANGE: RebuildToolbar(session); return 0;
        // The same message as WM_WININICHANGE: the default printer may have changed. Every session window
        // hears it, and the program's one setup is read again once.
        case WM_SETTINGCHANGE:
            if (window == MainWindow()) LoadDefaultPrinterSetup(window);
            break;
        case UM_NOTIFYCHANGES: NotifySessionChange(session, session.block().api.pending); return 0;
        default: break;
    }
    return std::nullopt;
}

}  // namespace

LRESULT CALLBACK SessionWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A session that closes under a handler stays readable until the handler has returned.
    const ClosedSessionsKept inUse;
    if (Settings().traceMessages && Settings().tracing)
        tprintf("Msg %x, wParam %x, lParam %x\r\n", message, static_cast<unsigned>(wParam),
                static_cast<unsigned>(lParam));
    // WM_NCCREATE still goes on to DefWindowProc below, whose result decides whether creation
    // continues.
    if (message == WM_NCCREATE) OnNonClientCreate(window, *reinterpret_cast<CREATESTRUCT*>(lParam));
    Session* session = SessionOfWindow(window);
    if (!session) return DefWindowProc(window, message, wParam, lParam);
    if (const std::optional<LRESULT> result = Dispatch(*session, window, message, wParam, lParam))
        return *result;
    return DefWindowProc(window, message, wParam, lParam);
}

// The auto-start quick-key or macro runs before other programs hear of the session.
void AnnounceFirstHostData(Session& session) {
    if (!session.screen().autoQuickKeyDone && !session.profile.autoStartQuickKey.empty())
        RunAutoMacro(session);
    // A session without a short name gets no DDE topic.
    if (session.shortName()) AddDdeTopic(std::string(1, session.shortName()));
    AddInstalledAtom();
    // Posted, not sent, so a program that does not respond cannot hold this one up.
    PostMessage(HWND_BROADCAST, Registered().sessionStart, session.number(), 0);
}

void RedrawStatusLine(Session& session) {
    // Without a held DC nothing is drawn.
    const HeldSessionDc held(session);
    if (held.held()) DrawStatusLine(session, true);
}

void InvalidateSession(Session& session) {
    if (HWND window = WindowOf(session)) InvalidateRect(window, nullptr, TRUE);
}

}  // namespace vantro
