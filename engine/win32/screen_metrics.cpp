#include "engine/win32/screen_metrics.h"

#include <algorithm>

#include "config/settings/translate_tables.h"
#include "shared/win32/handles.h"
#include "terminal/paint/fonts.h"
#include "terminal/ui/variant.h"

namespace vantro {
namespace {

// The default window holds 80 average characters and 25 rows: the screen and its status row.
constexpr int kWindowColumns = 80;
constexpr int kWindowRows = 25;

ScreenMetrics metrics;

TEXTMETRIC MeasureFont(HDC dc, HGDIOBJ font) {
    const SelectedObject selected(dc, font);
    TEXTMETRIC text{};
    GetTextMetrics(dc, &text);
    return text;
}

}  // namespace

SIZE DefaultWindowSize(const ScreenMetrics& screen, int toolbarHeight) {
    RECT window{0, 0, kWindowColumns * screen.cellWidth, kWindowRows * screen.cellHeight + toolbarHeight + 2};
    AdjustWindowRect(&window, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, TRUE);
    return {std::min<LONG>(window.right - window.left, screen.largestWidth),
            std::min<LONG>(window.bottom - window.top, screen.largestHeight)};
}

void InitScreenMetrics() {
    InitDefaultFontHeight();
    metrics.screenWidth = GetSystemMetrics(SM_CXSCREEN);
    metrics.screenHeight = GetSystemMetrics(SM_CYSCREEN);
    if (CurrentPlatform() == Platform::WindowsNt) {
        metrics.largestWidth = GetSystemMetrics(SM_CXMAXIMIZED);
        metrics.largestHeight = GetSystemMetrics(SM_CYMAXIMIZED);
    } else {
        metrics.largestWidth = metrics.screenWidth + 2 * GetSystemMetrics(SM_CXFRAME);
        metrics.largestHeight = metrics.screenHeight + 2 * GetSystemMetrics(SM_CYFRAME);
    }

    const OwnedDc dc(CreateIC("DISPLAY", nullptr, nullptr, nullptr));
    metrics.systemFontHeight = MeasureFont(dc.get(), GetStockObject(SYSTEM_FONT)).tmHeight;
    const TEXTMETRIC cell = MeasureFont(dc.get(), GetStockObject(ANSI_FIXED_FONT));
    metrics.cellWidth = cell.tmAveCharWidth;
    metrics.cellHeight = cell.tmHeight;
    metrics.pixelsPerInchX = GetDeviceCaps(dc.get(), LOGPIXELSX);
    metrics.pixelsPerInchY = GetDeviceCaps(dc.get(), LOGPIXELSY);

    const SIZE window = DefaultWindowSize(metrics, 0);
    metrics.defaultWindowWidth = window.cx;
    metrics.defaultWindowHeight = window.cy;
    metrics.waitCursor = LoadCursor(nullptr, IDC_WAIT);
    LoadLanguageTable();
}

const ScreenMetrics& Screen() {
    return metrics;
}

}  // namespace vantro
