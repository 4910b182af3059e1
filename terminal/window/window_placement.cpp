#include "terminal/window/window_placement.h"

namespace vantro {
namespace {

bool HasSize(const WindowMetrics& metrics) {
    return metrics.width != 0 && metrics.height != 0;
}

RECT RectOf(const WindowMetrics& metrics) {
    return {metrics.left, metrics.top, metrics.left + metrics.width, metrics.top + metrics.height};
}

}  // namespace

PlacementPlan PlanPlacement(const WinInfoRecord& info, SIZE largest, int showCommand) {
    PlacementPlan plan{.showCommand = showCommand, .live = info.live, .normal = {}, .maximizedAt = {}};
    const bool wasLargest = info.live.width == largest.cx && info.live.height == largest.cy;
    if (wasLargest && showCommand == SW_SHOWNORMAL) plan.showCommand = SW_SHOWMAXIMIZED;
    const WindowMetrics& chosen = plan.showCommand == SW_SHOWMAXIMIZED ? info.maximized : info.restored;
    if (HasSize(chosen)) plan.live = chosen;
    plan.normal = InitialWindowRect(WinInfoRecord{.live = plan.live, .restored = info.restored});
    if (HasSize(info.maximized)) plan.maximizedAt = POINT{info.maximized.left, info.maximized.top};
    return plan;
}

std::optional<RECT> InitialWindowRect(const WinInfoRecord& info) {
    if (HasSize(info.restored)) return RectOf(info.restored);
    if (HasSize(info.live)) return RectOf(info.live);
    return std::nullopt;
}

}  // namespace vantro
