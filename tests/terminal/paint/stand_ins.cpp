/*
 * Gives the painting tests a live session in a real window, and catches message boxes so that no
 * test waits for a click. PaintedSession sets up the session, font, window size and origin in that
 * order, and its window procedure answers WM_PAINT by drawing the background and then the
 * session's screen. The pixel helpers copy what a context shows into memory, for comparing or for
 * saving as a bitmap file.
 */
#include "tests/terminal/paint/stand_ins.h"

#include <fstream>

#include "engine/frontend.h"
#include "engine/session_table.h"
#include "engine/translation.h"
#include "engine/vt/vt_terminal.h"
#include "shared/shared_memory.h"
#include "shared/system_settings.h"
#include "shared/text.h"
#include "shared/win32/files.h"
#include "shared/win32/handles.h"
#include "terminal/paint/fonts.h"
#include "terminal/paint/session_dc.h"
#include "terminal/paint/status_painter.h"
#include "tests/support/test_data.h"

namespace vantro {

namespace test {

std::string DistFolder() {
    // The parts are simply joined, so the program folder has to end with a backslash.
    return ProgramFolder() + "..\\dist\\";
}

namespace {

constexpr char kWindowClass[] = "PaintTestWindow";

LRESULT CALLBACK PaintTestWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* session = reinterpret_cast<Session*>(GetWindowLongPtr(window, GWLP_USERDATA));
    // The session is null until the constructor stores it in the window, so messages sent during
    // creation get the default handling.
    if (message == WM_PAINT && session) {
        const PaintDc paint(window);
        DrawWindowBackground(*session, paint.get());
        const HeldSessionDc dc(*session);
        RedrawSessionScreen(*session, true);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

namespace {

// Only one catcher can be in use at a time: a second would take over the texts, and its destructor
// would leave null here for the first.
std::vector<std::string>* caught = nullptr;

// Answers each message box as it comes up and keeps its text.
LRESULT CALLBACK CatchMessageBox(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && caught) {
        HWND box = reinterpret_cast<HWND>(wParam);
        char name[16] = {};
        GetClassName(box, name, sizeof name);
        // This is the window class of Windows dialogs, which message boxes use. Other windows that
        // are activated pass through untouched.
        if (std::string_view(name) == "#32770") {
            char text[512] = {};
            // 0xFFFF is the control that holds a message box's text. Texts longer than 511
            // characters are cut off.
            GetDlgItemText(box, 0xFFFF, text, sizeof text);
            caught->emplace_back(text);
            // Posted and not sent, so the box finishes activating before it receives its OK.
            PostMessage(box, WM_COMMAND, IDOK, 0);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

// The hook covers the current thread only, so a box raised on another thread would stay open.
MessageCatcher::MessageCatcher()
    : hook_(SetWindowsHookEx(WH_CBT, CatchMessageBox, nullptr, GetCurrentThreadId())) {
    caught = &texts;
}

MessageCatcher::~MessageCatcher() {
    UnhookWindowsHookEx(hook_);
    caught = nullptr;
}

PaintedSession::PaintedSession(int cellWidth, int cellHeight, SessionType type) {
    // The test window has no menu bar.
    Settings().displayMenu = false;
    // Fonts and the window class are registered once per process, however many tests build a
    // session.
    static const bool fontsAdded = [] {
        RegisterProgramFonts(DistFolder());
        WNDCLASS windowClass{};
        windowClass.lpfnWndProc = PaintTestWindowProc;
        windowClass.hInstance = GetModuleHandle(nullptr);
        windowClass.lpszClassName = kWindowClass;
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        RegisterClass(&windowClass);
        return true;
    }();
    (void)fontsAdded;
    // Sessions live in a global table, so those left by earlier tests are freed first. This would
    // also free the session of another living PaintedSession, so only one may exist at a time.
    for (Session* old : AllSessions()) FreeSessionControlBlock(*old);
    FreeClosedSessions();
    GlobalTranslateTable() = CodePage037();
    session_ = NewSessionControlBlock();
    Session& s = *session_;
    s.profile = DefaultProfile(type);
    ApplyTerminalModel(s);
    SessionControlBlock& block = s.block();
    block.header.taken = true;
    block.identity.connectionNumber = s.number() + 1;
    block.options.blockMode = type != SessionType::TerminalTelnet;
    block.planeArea.fill(0);
    block.fields.count = 0;

    window_ = CreateWindow(kWindowClass, "Painter", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 200, 200,
                           nullptr, nullptr, GetModuleHandle(nullptr), nullptr);
    SetWindowLongPtr(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(session_));
    block.header.window = ToHandle32(window_);
    // The font comes before the sizing, because the window is fitted to rows and columns of its
    // cells; the 200 x 200 above is only a start.
    SetSessionFontByName(s, cellWidth, cellHeight, FW_NORMAL, kOwnFontFace);
    SizeWindowToScreen(s, true);
    RECT client{};
    GetClientRect(window_, &client);
    // The window procedure does not handle WM_SIZE, so the client size is stored by hand before
    // the origin is computed.
    block.windowInfo.current.live.clientWidth = client.right;
    block.windowInfo.current.live.clientHeight = client.bottom;
    ComputeScreenOrigin(s);
    block.paint.updatesAllowed = true;
    if (type == SessionType::TerminalTelnet) {
        block.vt.online = true;
        VtStartSession(s);
    }
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
    // With this the first painting is finished, and a test starts from a window that is already
    // drawn.
    pump();
}

PaintedSession::~PaintedSession() {
    // The window goes first, since its procedure still points to the session.
    DestroyWindow(window_);
    FreeSessionControlBlock(*session_);
}

void PaintedSession::pump() const {
    MSG message;
    // Takes messages for all windows of the thread and returns once none are left, without waiting
    // for new ones.
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
}

COLORREF PaintedSession::pixel(int x, int y) const {
    const WindowDc dc(window_);
    // Outside the visible part of the window GetPixel returns CLR_INVALID, which matches no real
    // colour.
    return GetPixel(dc.get(), x, y);
}

void PaintedSession::saveImage(const std::string& path) const {
    RECT client{};
    GetClientRect(window_, &client);
    const WindowDc dc(window_);
    const OwnedDc memory(CreateCompatibleDC(dc.get()));
    const OwnedBitmap bitmap(CreateCompatibleBitmap(dc.get(), client.right, client.bottom));
    {
        // The bitmap must be out of the context again before SaveBitmap, because GetDIBits
        // requires a bitmap that is not selected.
        const SelectedObject selected(memory.get(), bitmap.get());
        BitBlt(memory.get(), 0, 0, client.right, client.bottom, dc.get(), 0, 0, SRCCOPY);
    }
    SaveBitmap(memory.get(), bitmap.get(), client.right, client.bottom, path);
}

std::vector<std::uint32_t> PixelsOf(HDC dc, const RECT& area) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    BITMAPINFO info{};
    // The negative height stores the top row first, and 32-bit pixels need no padding between
    // rows, so the values can be read as one run.
    info.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                      .biWidth = width,
                      .biHeight = -height,
                      .biPlanes = 1,
                      .biBitCount = 32,
                      .biCompression = BI_RGB};
    void* bits = nullptr;
    const OwnedDc memory(CreateCompatibleDC(dc));
    const OwnedBitmap bitmap(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const SelectedObject selected(memory.get(), bitmap.get());
    BitBlt(memory.get(), 0, 0, width, height, dc, area.left, area.top, SRCCOPY);
    // GDI may still hold the copy in its batch, so it is flushed before the memory is read
    // directly.
    GdiFlush();
    const auto* first = static_cast<const std::uint32_t*>(bits);
    // The pixels are copied into the vector here, because the memory goes away with the bitmap.
    return {first, first + static_cast<std::size_t>(width) * height};
}

std::vector<std::uint32_t> ClientPixels(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    const WindowDc dc(window);
    return PixelsOf(dc.get(), client);
}

void SaveBitmap(HDC dc, HBITMAP bitmap, int width, int height, const std::string& path) {
    BITMAPINFOHEADER info{sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB};
    // Bitmap rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and are stored in
    // 16.
    const int stride = (width * 3 + 3) & ~3;
    std::vector<char> pixels(static_cast<std::size_t>(stride) * height);
    GetDIBits(dc, bitmap, 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    BITMAPFILEHEADER file{0x4D42, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof(info) + pixels.size()),
                          0, 0, sizeof(BITMAPFILEHEADER) + sizeof(info)};
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof(file));
    out.write(reinterpret_cast<const char*>(&info), sizeof(info));
    out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
}

}  // namespace test
}  // namespace vantro
