#include "installer/installer_window.h"

#include "installer/install_copy.h"
#include "installer/installer_ids.h"
#include "shared/text.h"
#include "shared/win32/handles.h"

namespace vantro::installer {
namespace {

constexpr char kWindowTitle[] = "VANTRO Client Install (16)";
constexpr char kPlacer32[] = "placer32.exe";
constexpr COLORREF kBackground = RGB(0, 128, 128);
constexpr int kBitmapLeft = 10;
constexpr int kBitmapTop = 10;
// Windows 3.50 and later count as the newer systems.
constexpr WORD kNewerVersionWord = 12'800;

bool cancelled = false;

struct MainWindowState {
    OwnedBitmap bitmap;
    OwnedBrush brush;
};
MainWindowState mainWindow;

RECT MainWindowPlace() {
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    int width = screenWidth * 4 / 5;
    int height = screenHeight * 4 / 5;
    if (screenWidth / 5 < 150 || screenHeight / 5 < 100) {
        width = 600;
        height = 400;
    }
    const int left = (screenWidth - width) / 2;
    const int top = (screenHeight - height) / 2;
    return {left, top, left + width, top + height};
}

void PaintMainWindow(HWND window) {
    const PaintDc paint(window);
    if (!mainWindow.bitmap) return;
    const OwnedDc memory(CreateCompatibleDC(paint.get()));
    const SelectedObject selected(memory.get(), mainWindow.bitmap.get());
    BITMAP size{};
    GetObject(mainWindow.bitmap.get(), sizeof size, &size);
    BitBlt(paint.get(), kBitmapLeft, kBitmapTop, size.bmWidth, size.bmHeight, memory.get(), 0, 0, SRCCOPY);
}

}  // namespace

bool Cancelled() {
    return cancelled;
}

void SetCancelled() {
    cancelled = true;
}

bool ConfirmExit(HWND owner) {
    if (MessageBox(owner, "Are you sure you want to exit?", kInstallerCaption, MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
        return false;
    SetCancelled();
    return true;
}

bool WantsPlacer32(std::string_view osVariable, WORD versionWord) {
    // With the minor version in the high byte, the word alone tells 3.50 and later.
    return osVariable.find("NT") != std::string_view::npos || LOBYTE(versionWord) >= 4 ||
           versionWord >= kNewerVersionWord;
}

LRESULT CALLBACK InstallerWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            mainWindow.bitmap.reset(static_cast<HBITMAP>(
                LoadImage(GetModuleHandle(nullptr), "PW_BMP", IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR)));
            mainWindow.brush.reset(CreateSolidBrush(RGB(192, 192, 192)));
            return 0;
        case WM_PAINT: PaintMainWindow(window); return 0;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDM_INSTALL_RUN) {
                RunInstall(window);
                DestroyWindow(window);
            }
            return 0;
        case WM_DESTROY:
            mainWindow.bitmap.reset();
            mainWindow.brush.reset();
            PostQuitMessage(0);
            return 0;
        default: return DefWindowProc(window, message, wParam, lParam);
    }
}

void PumpInstallerMessages() {
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        const HWND copy = CopyDialog();
        if (copy && IsDialogMessage(copy, &message)) continue;
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
}

void CenterDialog(HWND dialog, int verticalOffset) {
    RECT place;
    GetWindowRect(dialog, &place);
    const int width = place.right - place.left;
    const int height = place.bottom - place.top;
    const int left = std::max(0, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
    const int top = std::max(0, (GetSystemMetrics(SM_CYSCREEN) - height) / 2 + verticalOffset);
    SetWindowPos(dialog, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int InstallerMain(HINSTANCE instance, HINSTANCE previous, std::string_view, int show) {
    char os[64] = {};
    GetEnvironmentVariable("OS", os, sizeof os);
    if (WantsPlacer32(os, LOWORD(GetVersion())) && WinExec(kPlacer32, static_cast<UINT>(show)) > 32) return 0;

    if (!previous) {
        WNDCLASS windowClass{};
        windowClass.style = CS_BYTEALIGNWINDOW | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = InstallerWndProc;
        windowClass.hInstance = instance;
        windowClass.hIcon = LoadIcon(instance, "APP_MAIN");
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        windowClass.hbrBackground = CreateSolidBrush(kBackground);
        windowClass.lpszClassName = kInstallerCaption;
        if (!RegisterClass(&windowClass)) {
            MessageBox(nullptr, "Window registration failed.\nExit and restart Windows.", kInstallerCaption,
                       MB_OK | MB_ICONSTOP);
            return -1;
        }
    }
    const RECT place = MainWindowPlace();
    const HWND window =
        CreateWindow(kInstallerCaption, kWindowTitle, WS_CAPTION | WS_SYSMENU, place.left, place.top,
                     place.right - place.left, place.bottom - place.top, nullptr, nullptr, instance, nullptr);
    if (!window) {
        MessageBox(nullptr, "Window creation failed.\nExit and restart Windows.", kInstallerCaption,
                   MB_OK | MB_ICONSTOP);
        return 2;
    }
    ShowWindow(window, show);
    UpdateWindow(window);
    PostMessage(window, WM_COMMAND, IDM_INSTALL_RUN, 0);

    MSG message;
    while (GetMessage(&message, nullptr, 0, 0) > 0) {
        const HWND copy = CopyDialog();
        if (copy && IsDialogMessage(copy, &message)) continue;
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    return static_cast<int>(message.wParam);
}

}  // namespace vantro::installer
