/*
 * Keeps a stack of device contexts for each session and makes the last one current for the
 * painting code. The outermost acquisition opens a record, selects the screen font and takes the
 * caret and the crosshair off the screen; nested ones without a context of their own just count.
 * Releases have to follow in reverse order, with the same given context.
 */
#include "terminal/paint/session_dc.h"

#include "engine/frontend.h"
#include "engine/win32/graphics_client.h"
#include "terminal/paint/colors.h"
#include "terminal/paint/fonts.h"
#include "terminal/paint/paint_state.h"
#include "terminal/paint/status_painter.h"
#include "terminal/ui/session_windows.h"

namespace vantro {
namespace {

constexpr UINT kSolidCaretBlink = 30'000;
constexpr UINT kCaretRefreshTimer = 1;
// Shorter than the blink time, so the timer fires before the caret would first blink away.
constexpr UINT kCaretRefreshInterval = 25'000;

void SetCurrentDc(Session& session, HDC dc) {
    PaintStateOf(session).dc = dc;
    session.block().header.deviceContext = ToHandle32(dc);
}

bool OwnsCaret(const Session& session) {
    return session.block().paint.hasFocus && WindowOf(session) != nullptr;
}

}  // namespace

HDC SessionDc(const Session& session) {
    return session.state<PaintState>().dc;
}

bool AcquireSessionDC(Session* session, HDC given) {
    if (!session) {
        ShowMessage(nullptr, UiStringId::AcquireDcWithoutSession, MessageIcon::Error);
        return false;
    }
    PaintState& state = PaintStateOf(*session);
    if (state.dc && state.nesting == 0) {
        ShowMessage(session, UiStringId::DcAlreadyHeld, MessageIcon::Error);
        return false;
    }
    // A record is made for the outermost acquisition and for each given context. Two plain
    // acquisitions leave one record and a nesting of 2, and the second release frees it.
    if (given || state.nesting == 0) {
        HWND window = WindowOf(*session);
        // Without a window there is nothing to draw on; the screen's own context is not the session's.
        if (!given && !window) return false;
        HDC dc = given ? given : GetDC(window);
        if (!dc) return false;
        const HFONT font = ScreenFontOf(*session);
        state.records.push_back({state.dc, dc, font ? SelectObject(dc, font) : nullptr, !given});
        SetCurrentDc(*session, dc);
        if (InPaletteMode()) {
            SelectPalette(dc, SessionPalette(), FALSE);
            RealizePalette(dc);
        }
        if (state.nesting == 0) {
            HideGinCursor(*session);
            if (state.crosshairShown) InvertCrosshair(*session, dc);
            if (OwnsCaret(*session)) HideCaret(window);
        }
    }
    ++state.nesting;
    return true;
}

bool ReleaseSessionDC(Session* session, HDC given) {
    if (!session) {
        ShowMessage(nullptr, UiStringId::ReleaseDcWithoutSession, MessageIcon::Error);
        return false;
    }
    PaintState& state = PaintStateOf(*session);
    if (!state.dc || state.records.empty() || state.nesting == 0) {
        ShowMessage(session, UiStringId::DcNotHeld, MessageIcon::Error);
        return false;
    }
    if (given || state.nesting == 1) {
        const DcRecord record = state.records.back();
        // A mismatch leaves the record and the nesting as they were.
        if (record.context != state.dc || (given && record.context != given)) {
            ShowMessage(session, "Severe error freeing DC", MessageIcon::Error);
            return false;
        }
        if (state.crosshairShown) InvertCrosshair(*session, record.context);
        // The old font goes back before the window's context is released, and only then does the
        // previous context become current.
        if (record.previousFont) SelectObject(record.context, record.previousFont);
        if (record.fromWindow) ReleaseDC(WindowOf(*session), record.context);
        SetCurrentDc(*session, record.previous);
        state.records.pop_back();
    }
    if (--state.nesting > 0) return true;
    // HideCaret calls add up, so this single ShowCaret answers the one of the outermost
    // acquisition.
    if (OwnsCaret(*session)) {
        HWND window = WindowOf(*session);
        ShowCaret(window);
        if (session->profile.solidCursor) {
            SetCaretBlinkTime(kSolidCaretBlink);
            // The same window and timer number replace a running timer, so each outermost release
            // starts the wait anew.
            SetTimer(window, kCaretRefreshTimer, kCaretRefreshInterval, nullptr);
        }
    }
    ShowGinCursor(*session);
    return true;
}

}  // namespace vantro
