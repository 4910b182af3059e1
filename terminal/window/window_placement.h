// Where a session window opens, from the window information of its profile.
#pragma once

#include <windows.h>

#include <optional>

#include "shared/session_control_block.h"

namespace vantro {

struct PlacementPlan {
    int showCommand;
    WindowMetrics live;          // the metrics that the session takes into use
    std::optional<RECT> normal;  // none when the profile has no size for the window
    std::optional<POINT> maximizedAt;
};

// A window that was as large as the screen allows opens maximised, when it opens normally at all.
PlacementPlan PlanPlacement(const WinInfoRecord& info, SIZE largest, int showCommand);

// The rectangle that a new window starts with; none when the profile has no size for it.
std::optional<RECT> InitialWindowRect(const WinInfoRecord& info);

}  // namespace vantro
