// The screen as it was measured at start-up, and the window size that a new session gets by default.
#pragma once

#include <windows.h>

namespace vantro {

struct ScreenMetrics {
    int screenWidth = 0;
    int screenHeight = 0;
    // The largest a window may become.
    int largestWidth = 0;
    int largestHeight = 0;
    int systemFontHeight = 0;
    // The average character of the default screen font.
    int cellWidth = 0;
    int cellHeight = 0;
    int pixelsPerInchX = 0;
    int pixelsPerInchY = 0;
    int defaultWindowWidth = 0;
    int defaultWindowHeight = 0;
    HCURSOR waitCursor = nullptr;
};

void InitScreenMetrics();
const ScreenMetrics& Screen();

// 80 characters by 25 rows with the toolbar, as a framed window with caption and menu, no larger than
// the largest window.
SIZE DefaultWindowSize(const ScreenMetrics& screen, int toolbarHeight);

}  // namespace vantro
