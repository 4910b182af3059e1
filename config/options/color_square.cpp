#include "config/options/color_square.h"

#include <string>

#include "shared/win32/controls.h"
#include "terminal/ui/messages.h"

namespace vantro {

void RegisterColorSquareClass() {
    WNDCLASS windowClass{};
    if (GetClassInfo(GetModuleHandle(nullptr), kColorSquareClass, &windowClass)) return;
    windowClass.style = CS_GLOBALCLASS;
    windowClass.lpfnWndProc = ColorSquareWndProc;
    windowClass.hInstance = GetModuleHandle(nullptr);
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kColorSquareClass;
    RegisterClass(&windowClass);
}

LRESULT CALLBACK ColorSquareWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            const HGDIOBJ brush = GetCurrentObject(dc, OBJ_BRUSH);
            const LRESULT frame = SendMessage(GetParent(window), UM_GETSWATCHBRUSH,
                                              reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(window));
            RECT rect{};
            GetClientRect(window, &rect);
            HBRUSH chosen = static_cast<HBRUSH>(GetCurrentObject(dc, OBJ_BRUSH));
            FillRect(dc, &rect, chosen);
            if (frame != 0) {
                const HBRUSH edge = CreateSolidBrush(static_cast<COLORREF>(frame - 1));
                FrameRect(dc, &rect, edge);
                InflateRect(&rect, -1, -1);
                FrameRect(dc, &rect, edge);
                InflateRect(&rect, 1, 1);
                DeleteObject(edge);
            }
            const std::string text = WindowText(window);
            if (!text.empty()) {
                SetBkMode(dc, TRANSPARENT);
                SelectObject(dc, reinterpret_cast<HFONT>(SendMessage(GetParent(window), WM_GETFONT, 0, 0)));
                DrawText(dc, text.c_str(), -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            }
            SelectObject(dc, brush);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_LBUTTONDOWN: {
            POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            MapWindowPoints(window, GetParent(window), &point, 1);
            SendMessage(GetParent(window), WM_LBUTTONDOWN, wParam, MAKELPARAM(point.x, point.y));
            return 0;
        }
        default: return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace vantro
