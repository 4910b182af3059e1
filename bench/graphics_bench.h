// How long the graphics library takes to draw a picture of many line segments, against the same
// polylines drawn straight with GDI.
#pragma once

#include <optional>
#include <string>

namespace vantro::bench {

struct GraphicsTimes {
    double bare = 0;     // milliseconds a picture, GDI alone
    double library = 0;  // milliseconds a picture, through the library's orders
};

// The library is loaded from the given path. Nothing when it cannot be.
std::optional<GraphicsTimes> MeasureGraphicsDrawing(const std::string& libraryPath);

}  // namespace vantro::bench
