/*
 * Finds the font size at which a region of cells fits the page by measuring one size after another
 * downwards, then places the block.
 */
#include "engine/print/print_layout.h"

#include <algorithm>

namespace vantro {

PrintLayout LayOutPrint(const PrintPage& page, const PrintRegion& region, int points, PageLocation location,
                        const std::function<CellSize(int points)>& measure) {
    PrintLayout layout{.left = page.dpiX / 2, .top = page.dpiY / 2, .region = region};
    CellSize cell{};
    for (layout.points = std::max(points, 1);; --layout.points) {
        cell = measure(layout.points);
        const bool fits = region.columns * cell.width <= page.width - page.dpiX &&
                          region.rows * cell.height <= page.height - page.dpiY;
        // One point is accepted whether it fits or not, which ends the loop.
        if (fits || layout.points == 1) break;
    }
    layout.cellWidth = cell.width;
    layout.cellHeight = cell.height;
    layout.width = region.columns * cell.width;
    layout.height = region.rows * cell.height;
    if (location == PageLocation::Centered) {
        // Each direction is centred by itself: a 600 pixel block on a 1000 pixel page starts at
        // 200, while a larger one keeps its half-inch start.
        if (layout.width < page.width) layout.left = (page.width - layout.width) / 2;
        if (layout.height < page.height) layout.top = (page.height - layout.height) / 2;
    }
    return layout;
}

}  // namespace vantro
