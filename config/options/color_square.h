// The control class "COLORSQUARE" of colour swatches: it asks its parent for a brush with
// UM_GETSWATCHBRUSH (wParam the paint DC, lParam the swatch), fills itself with the brush that the parent
// selected into the DC, frames itself in the colour that the answer gives plus one (0 for no
// frame), and passes a left click on to the parent in the parent's coordinates.
#pragma once

#include <windows.h>

namespace vantro {

inline constexpr char kColorSquareClass[] = "COLORSQUARE";

void RegisterColorSquareClass();
LRESULT CALLBACK ColorSquareWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace vantro
