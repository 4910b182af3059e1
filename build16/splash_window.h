// The picture shown while the 16-bit program starts, and the About and intro dialogs' form that shows a
// picture named after the program in place of their texts.
#pragma once

#include <windows.h>

#include <string>

namespace vantro {

inline constexpr char kSplashWindowClass[] = "SPLASH_COBALTDESK";
inline constexpr int kSplashWidth = 340;
inline constexpr int kSplashHeight = 260;

// "INTRO16.BMP" below 8 bits per pixel (bits times planes), else "INTRO256.BMP".
const char* SplashPictureName(int displayBits);

// Shows the picture beside the program in a pop-up owned by the parent, which stays disabled until the
// picture is clicked away. False when it cannot be shown; with a parent, the About box shows instead.
bool CreateSplashWindow(HWND parent);
// Null when none is shown. DestroySplashWindow of the variant removes it.
HWND SplashWindow();

// The dialog form: the program's own path with the extension "BMP".
std::string DialogPicturePath();
// Shows the picture in place of the texts and Cancel, the dialog sized to it; false when there is none.
bool InitDialogBitmap(HWND dialog);
void PaintDialogBitmap(HWND dialog);
void FreeDialogBitmap(HWND dialog);

}  // namespace vantro
