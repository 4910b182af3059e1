/*
 * Shows the start picture in a pop-up of its own and, separately, puts a picture into an existing
 * dialog. The pop-up loads its picture in WM_CREATE, keeps it in the window's extra bytes and
 * deletes it in WM_DESTROY, so every way of closing it runs the same cleanup. The static
 * splashWindow names the window that is showing and is cleared by that cleanup. The dialog form
 * keeps only a bitmap handle, as a window property: InitDialogBitmap sets it, PaintDialogBitmap
 * reads it, and FreeDialogBitmap must be called to delete it.
 */
#include "build16/splash_window.h"

#include <memory>
#include <optional>

#include "build16/bitmap_file.h"
#include "engine/win32/program.h"
#include "shared/win32/files.h"
#include "terminal/ui/intro_dialog.h"
#include "terminal/ui/variant.h"

namespace vantro {
namespace {

constexpr char kBitmapProperty[] = "BITMAP";
constexpr int kDialogMargin = 4;
constexpr int kButtonGap = 10;
// The texts that the picture replaces.
constexpr int kDialogTexts[] = {101, 102, 324, 323, 151, 152, 484, 570, 592, 225};

// Set once CreateWindow has returned, so it does not yet name the new window while WM_CREATE runs.
HWND splashWindow = nullptr;

// All that painting needs. The window owns it through a raw pointer from WM_CREATE to WM_DESTROY.
struct Picture {
    OwnedBitmap bitmap;
    OwnedPalette palette;
    std::optional<PackedBitmap> file;
};

// Null until WM_CREATE has stored the picture, since Windows zeroes the extra bytes, and null
// again after WM_DESTROY. Callers must allow for both.
Picture* PictureOf(HWND window) {
    return reinterpret_cast<Picture*>(GetWindowLongPtr(window, 0));
}

int DisplayBits() {
    OwnedDc display(CreateIC("DISPLAY", nullptr, nullptr, nullptr));
    // Colour depth may be spread over planes: 1 bit on 4 planes gives 4 and so the 16-colour file,
    // while 8 bits on 1 plane gives 8 and the other one.
    return GetDeviceCaps(display.get(), BITSPIXEL) * GetDeviceCaps(display.get(), PLANES);
}

std::unique_ptr<Picture> LoadPicture(HWND window, const std::string& path) {
    auto picture = std::make_unique<Picture>();
    const WindowDc dc(window);
    RECT size{-1, -1, -1, -1};
    picture->bitmap = LoadBitmapFile(dc.get(), path, &size, &picture->palette, &picture->file);
    if (!picture->bitmap || !picture->file) return nullptr;
    // The property only lends the handle; the Picture still owns the bitmap. WM_DESTROY therefore
    // removes the property without deleting anything through it.
    SetProp(window, kBitmapProperty, picture->bitmap.get());
    return picture;
}

// Width and height are those of the client area. The frame that the window's style needs is added
// first, so that the picture fits inside it and the whole window is centred.
void CenterOnScreen(HWND window, int width, int height) {
    RECT frame{0, 0, width, height};
    AdjustWindowRect(&frame, static_cast<DWORD>(GetWindowLongPtr(window, GWL_STYLE)), FALSE);
    const int frameWidth = frame.right - frame.left;
    const int frameHeight = frame.bottom - frame.top;
    SetWindowPos(window, nullptr, (GetSystemMetrics(SM_CXSCREEN) - frameWidth) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - frameHeight) / 2, frameWidth, frameHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Paint(HWND window, const Picture& picture) {
    const PaintDc paint(window);
    RECT client{};
    GetClientRect(window, &client);
    DrawBitmapFile(paint.get(), {client.right, client.bottom}, {0, 0}, picture.bitmap.get(),
                   picture.palette.get(), picture.file ? &*picture.file : nullptr);
}

LRESULT CALLBACK SplashWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: {
            std::unique_ptr<Picture> picture =
                LoadPicture(window, ProgramFolder() + SplashPictureName(DisplayBits()));
            // Answering -1 makes CreateWindow destroy the window and return null, which is how
            // CreateSplashWindow learns that there is no picture.
            if (!picture) return -1;
            // A bitmap's height is negative when its rows run from the top down, so only its size
            // counts here. With a height of 0 the window keeps the size it was created with.
            if (const int height = std::abs(picture->file->height()))
                CenterOnScreen(window, picture->file->width(), height);
            // Ownership passes to the window here. Nothing after this point in WM_CREATE fails, so
            // the pointer is left for WM_DESTROY to delete.
            SetWindowLongPtr(window, 0, reinterpret_cast<LONG_PTR>(picture.release()));
            if (HWND parent = GetWindow(window, GW_OWNER)) EnableWindow(parent, FALSE);
            return 0;
        }
        case WM_PAINT:
            if (const Picture* picture = PictureOf(window)) {
                Paint(window, *picture);
                return 0;
            }
            break;
        case WM_LBUTTONDOWN: DestroyWindow(window); return 0;
        case WM_DESTROY:
            // The owner is given back whichever way the picture goes.
            if (HWND parent = GetWindow(window, GW_OWNER)) {
                // The owner is enabled while the pop-up still exists. A disabled window cannot
                // take the activation, and Windows would otherwise pick another window, perhaps of
                // another program.
                EnableWindow(parent, TRUE);
                SetActiveWindow(parent);
            }
            RemoveProp(window, kBitmapProperty);
            delete PictureOf(window);
            // Clearing the slot after the delete makes PictureOf answer null to any message that
            // still arrives.
            SetWindowLongPtr(window, 0, 0);
            if (splashWindow == window) splashWindow = nullptr;
            return 0;
        default: break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

bool RegisterSplashClass(HINSTANCE instance) {
    WNDCLASS windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = SplashWindowProc;
    windowClass.cbWndExtra = sizeof(LONG_PTR);  // the window's picture
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kSplashWindowClass;
    // A class left from an earlier splash counts as success, so the picture can be shown more than
    // once in a run.
    return RegisterClass(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

const char* SplashPictureName(int displayBits) {
    return displayBits < 8 ? "INTRO16.BMP" : "INTRO256.BMP";
}

bool CreateSplashWindow(HWND parent) {
    HINSTANCE instance = ProgramInstance() ? ProgramInstance() : GetModuleHandle(nullptr);
    if (RegisterSplashClass(instance)) {
        splashWindow = CreateWindow(kSplashWindowClass, "", WS_POPUP | WS_VISIBLE, 0, 0, kSplashWidth,
                                    kSplashHeight, parent, nullptr, instance, nullptr);
    }
    if (splashWindow) {
        // Paints at once instead of waiting for a message loop, which may not be running yet while
        // the program starts.
        UpdateWindow(splashWindow);
        return true;
    }
    UnregisterClass(kSplashWindowClass, instance);
    if (parent) ShowAboutBox(parent, false);
    return false;
}

HWND SplashWindow() {
    return splashWindow;
}

void DestroySplashWindow() {
    if (splashWindow) DestroyWindow(splashWindow);
}

std::string DialogPicturePath() {
    std::string path = ProgramPath();
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of("\\/");
    // A dot counts as the start of an extension only when it follows the last slash.
    // "C:\APPS.V1\PROG" keeps its folder's dot and becomes "C:\APPS.V1\PROG.BMP";
    // "C:\APPS\PROG.EXE" becomes "C:\APPS\PROG.BMP".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.erase(dot);
    return path + ".BMP";
}

bool InitDialogBitmap(HWND dialog) {
    const WindowDc dc(dialog);
    std::optional<PackedBitmap> file;
    RECT size{-1, -1, -1, -1};
    OwnedBitmap bitmap = LoadBitmapFile(dc.get(), DialogPicturePath(), &size, nullptr, &file);
    if (!bitmap || !file) return false;
    const int width = file->width();
    const int height = std::abs(file->height());
    // Here the property takes over ownership, unlike in the splash window, because the dialog has
    // no other place for the bitmap. From now on only FreeDialogBitmap deletes it.
    SetProp(dialog, kBitmapProperty, bitmap.release());
    if (height == 0) return true;

    // The margin goes on both sides: a picture of 200 by 100 asks for a client area of 208 by 108,
    // and the frame is added to that.
    RECT frame{0, 0, width + 2 * kDialogMargin, height + 2 * kDialogMargin};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtr(dialog, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtr(dialog, GWL_EXSTYLE)));
    SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client{};
    // Read after the resize, since OK is placed against the new bottom edge. In a client area 108
    // high, a button 23 high starts at 108 - 10 - 23 = 75 and lies over the picture.
    GetClientRect(dialog, &client);
    if (HWND ok = GetDlgItem(dialog, IDOK)) {
        RECT button{};
        GetWindowRect(ok, &button);
        const int buttonWidth = button.right - button.left;
        const int buttonHeight = button.bottom - button.top;
        SetWindowPos(ok, nullptr, (client.right - buttonWidth) / 2, client.bottom - kButtonGap - buttonHeight,
                     0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    if (HWND cancel = GetDlgItem(dialog, IDCANCEL)) ShowWindow(cancel, SW_HIDE);
    for (const int text : kDialogTexts) {
        // Controls that this dialog does not have are passed over, so one list can serve more than
        // one dialog.
        if (HWND control = GetDlgItem(dialog, text)) ShowWindow(control, SW_HIDE);
    }
    return true;
}

void PaintDialogBitmap(HWND dialog) {
    auto bitmap = static_cast<HBITMAP>(GetProp(dialog, kBitmapProperty));
    if (!bitmap) return;
    BITMAP shape{};
    // The file's header was not kept after InitDialogBitmap, so the size comes from the bitmap
    // itself.
    GetObject(bitmap, sizeof shape, &shape);
    const PaintDc paint(dialog);
    DrawBitmapFile(paint.get(), {shape.bmWidth, shape.bmHeight}, {kDialogMargin, kDialogMargin}, bitmap,
                   nullptr, nullptr);
}

void FreeDialogBitmap(HWND dialog) {
    // RemoveProp hands the bitmap back and forgets it in one step, so a second call finds nothing
    // and deletes nothing.
    if (auto bitmap = static_cast<HBITMAP>(RemoveProp(dialog, kBitmapProperty))) DeleteObject(bitmap);
}

}  // namespace vantro
