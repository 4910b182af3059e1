// Where the cells of a printed screen go on the page, and how large they are.
#pragma once

#include <functional>

#include "shared/profile.h"

namespace vantro {

struct PrintPage {
    int width, height;  // printable area, in device pixels
    int dpiX, dpiY;
};

struct PrintRegion {
    int firstColumn, firstRow;
    int columns, rows;
};

struct CellSize {
    int width, height;
};

struct PrintLayout {
    int left, top;  // of the first cell
    int cellWidth, cellHeight;
    int points;
    int width, height;  // of the printed block
    PrintRegion region;
};

// The largest font from `points` down to 1 point whose cells fit the page less an inch each way; the
// block stands at half-inch margins, or centred where it is smaller than the page.
PrintLayout LayOutPrint(const PrintPage& page, const PrintRegion& region, int points, PageLocation location,
                        const std::function<CellSize(int points)>& measure);

}  // namespace vantro
