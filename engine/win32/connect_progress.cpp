#include "engine/win32/connect_progress.h"

#include <string>

#include "engine/frontend.h"
#include "engine/host/transport.h"
#include "engine/session_table.h"
#include "engine/win32/sockets.h"
#include "shared/text.h"
#include "terminal/ui/messages.h"
#include "terminal/ui/session_windows.h"

namespace vantro {
namespace {

constexpr char kClassName[] = "GRANITE_CONNECT";
constexpr UINT_PTR kTickTimer = 1;

// In dialog base units, the eighths as the window's height and top use them.
constexpr int kLeftUnits = 22;
constexpr int kTopEighths = 44;
constexpr int kWidthUnits = 50;
constexpr int kHeightEighths = 70;
constexpr int kButtonWidthUnits = 10;
constexpr int kButtonHeightEighths = 15;

struct ProgressWindow {
    HWND window = nullptr;
    HWND button = nullptr;
    SessionRef session;
    int ticks = 0;
    std::string text;
    bool internalClose = false;
};

ProgressWindow progress;

struct Units {
    int x;
    int y;
};

Units DialogUnits() {
    const LONG units = GetDialogBaseUnits();
    return {LOWORD(units), HIWORD(units)};
}

HFONT GuiFont() {
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

void OnCreate(HWND window) {
    const Units units = DialogUnits();
    RECT client;
    GetClientRect(window, &client);
    const int width = kButtonWidthUnits * units.x;
    const int height = kButtonHeightEighths * units.y / 8;
    progress.button =
        CreateWindow("BUTTON", "&Cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                     (client.right - width) / 2, client.bottom * 7 / 8 - height / 2, width, height, window,
                     reinterpret_cast<HMENU>(IDCANCEL), GetModuleHandle(nullptr), nullptr);
    SendMessage(progress.button, WM_SETFONT, reinterpret_cast<WPARAM>(GuiFont()), FALSE);
    SetTimer(window, kTickTimer, kConnectProgressTickMs, nullptr);
    progress.ticks = 0;
}

void OnPaint(HWND window) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    RECT buttonRect;
    GetWindowRect(progress.button, &buttonRect);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&buttonRect), 2);
    RECT textRect = {client.left + 4, client.top + 4, client.right - 4, buttonRect.top - 2};
    const HGDIOBJ oldFont = SelectObject(dc, GuiFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    // Centred both ways: measure the wrapped text first.
    RECT measured = textRect;
    DrawText(dc, progress.text.c_str(), -1, &measured, DT_CENTER | DT_WORDBREAK | DT_CALCRECT);
    const int offset = ((textRect.bottom - textRect.top) - (measured.bottom - measured.top)) / 2;
    if (offset > 0) textRect.top += offset;
    DrawText(dc, progress.text.c_str(), -1, &textRect, DT_CENTER | DT_WORDBREAK);
    SelectObject(dc, oldFont);
    EndPaint(window, &paint);
}

void OnTick(HWND window) {
    if (progress.ticks == 0) ShowWindow(window, SW_SHOWNOACTIVATE);
    const int tick = progress.ticks++;
    Session* session = progress.session.get();
    if (session && IsConnectTimeoutTick(session->profile.connectTimeout, tick)) NetTryNextAddress(*session);
}

void OnClose(HWND window) {
    KillTimer(window, kTickTimer);
    Session* session = progress.session.get();
    const bool cancelled = !progress.internalClose;
    progress = {};
    DestroyWindow(window);
    if (cancelled && session) PostToSession(*session, UM_CONNECTFAILED);
}

LRESULT CALLBACK ConnectProgressProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: OnCreate(window); return 0;
        case WM_PAINT: OnPaint(window); return 0;
        case WM_ERASEBKGND: return 1;
        case WM_TIMER:
            if (wParam == kTickTimer) OnTick(window);
            return 0;
        case UM_RESETPROGRESS: progress.ticks = 0; return 0;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDCANCEL) SendMessage(window, WM_CLOSE, 0, 0);
            return 0;
        case WM_CLOSE: OnClose(window); return 0;
        default: return DefWindowProc(window, message, wParam, lParam);
    }
}

bool RegisterProgressClass() {
    static bool registered = false;
    if (registered) return true;
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = ConnectProgressProc;
    windowClass.hInstance = GetModuleHandle(nullptr);
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = kClassName;
    registered = RegisterClass(&windowClass) != 0;
    return registered;
}

}  // namespace

void ShowConnectProgress(Session& session, std::string_view host) {
    if (progress.window) {
        PostMessage(progress.window, UM_RESETPROGRESS, 0, 0);
        return;
    }
    if (!RegisterProgressClass()) return;
    const HWND owner = WindowOf(session);
    const Units units = DialogUnits();
    RECT frame = {0, 0, kWidthUnits * units.x, kHeightEighths * units.y / 8};
    const DWORD style = WS_POPUP | WS_CAPTION | WS_DLGFRAME;
    AdjustWindowRect(&frame, style, FALSE);
    RECT ownerRect{};
    if (owner) GetWindowRect(owner, &ownerRect);
    progress.session = SessionRef(session);
    progress.text = Format(GetUiString(UiStringId::ConnectingTo).c_str(), std::string(host).c_str());
    progress.internalClose = false;
    const std::string title = GetUiString(UiStringId::ConnectingTitle);
    progress.window =
        CreateWindow(kClassName, title.c_str(), style, ownerRect.left + kLeftUnits * units.x,
                     ownerRect.top + kTopEighths * units.y / 8, frame.right - frame.left,
                     frame.bottom - frame.top, owner, nullptr, GetModuleHandle(nullptr), nullptr);
    if (!progress.window) progress = {};
}

void CloseConnectProgress(ProgressClose how, const Session* forSession) {
    if (!progress.window) return;
    if (forSession && progress.session.get() != forSession) return;
    progress.internalClose = how == ProgressClose::Internal;
    SendMessage(progress.window, WM_CLOSE, 0, 0);
}

void StopConnectProgressTimer() {
    if (progress.window) KillTimer(progress.window, kTickTimer);
}

}  // namespace vantro
