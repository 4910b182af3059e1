// Lines, relative lines, markers, arcs, full arcs, fillets and areas. Inside an open area the points are
// collected and filled at its end; otherwise they are drawn with the session's pen at once.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "graphics/order_reader.h"

namespace graphics {
namespace {

// Turns drawing orders into device pixels for the drawing session. The handlers take points from
// the bounded reader, keep the current position in picture coordinates and map points to the
// device. With no area open, lines and arcs gather in a Polyline that is drawn in one go, while
// markers and fillets go segment by segment through move_to and line_to. With an area open, these
// paths append to the session row's point buffer instead, and end_area has fill_area cut it into
// closed polygons, fill them and draw the boundary. So begin_area must come before the points and
// end_area after them.
struct Stroke {
    std::int8_t x;
    std::int8_t y;
};
// The y beside it is not read. The first pair of a marker is a move without it.
constexpr std::int8_t kPenUp = -2;  // 254: the next pair is a move

// Marker strokes on a 9 x 9 grid, y upward.
constexpr Stroke kMarker1[] = {{2, 6}, {6, 2}, {kPenUp, 0}, {2, 2}, {6, 6}};
constexpr Stroke kMarker2[] = {{4, 6}, {4, 2}, {kPenUp, 0}, {2, 4}, {6, 4}};
constexpr Stroke kMarker3[] = {{4, 6}, {6, 4}, {4, 2}, {2, 4}, {4, 6}};
constexpr Stroke kMarker4[] = {{2, 2}, {2, 6}, {6, 6}, {6, 2}, {2, 2}};
constexpr Stroke kMarker5[] = {{4, 6}, {4, 2}, {kPenUp, 0}, {2, 5}, {5, 2}, {kPenUp, 0}, {6, 5}, {2, 3}};
constexpr Stroke kMarker6[] = {{4, 6}, {4, 2}, {kPenUp, 0}, {2, 5}, {5, 2}, {kPenUp, 0},
                               {6, 5}, {2, 3}, {kPenUp, 0}, {6, 4}, {2, 4}};
constexpr Stroke kMarker7[] = {{4, 6}, {6, 4}, {4, 2}, {2, 4}, {4, 6},      {kPenUp, 0}, {4, 5},
                               {5, 3}, {4, 3}, {3, 4}, {4, 5}, {kPenUp, 0}, {4, 4},      {4, 4}};
constexpr Stroke kMarker8[] = {{2, 2}, {2, 6}, {6, 6},      {6, 2}, {2, 2}, {kPenUp, 0},
                               {3, 6}, {3, 2}, {kPenUp, 0}, {4, 6}, {4, 2}, {kPenUp, 0},
                               {5, 6}, {5, 2}, {kPenUp, 0}, {6, 6}, {6, 2}};
// A move and a line to the same point: line_to finds the pen already there and draws a single dot.
constexpr Stroke kMarker9[] = {{4, 4}, {4, 4}};
constexpr Stroke kMarker10[] = {{3, 6}, {2, 5}, {2, 3}, {3, 2}, {5, 2}, {6, 3}, {6, 5}, {5, 6}, {3, 6}};
constexpr std::span<const Stroke> kMarkers[] = {kMarker1, kMarker2, kMarker3, kMarker4, kMarker5,
                                                kMarker6, kMarker7, kMarker8, kMarker9, kMarker10};

// Dash runs in pixels, on then off.
constexpr int kDash1[] = {1, 2};
constexpr int kDash2[] = {3, 2};
constexpr int kDash3[] = {5, 3, 1, 3};
constexpr int kDash4[] = {1, 1, 1, 3};
constexpr int kDash5[] = {5, 2};
constexpr int kDash6[] = {4, 2, 1, 1, 1, 2};
// Line type 1 is at index 0. Each pattern has an even number of runs, so after wrapping round an
// even index still means on.
constexpr std::span<const int> kDashes[] = {kDash1, kDash2, kDash3, kDash4, kDash5, kDash6};

Canvas* canvas() {
    return library().canvas;
}

DrawingAttributes& attributes() {
    return drawing_row().attributes;
}

bool area_open() {
    return attributes().area.open;
}

// Points beyond the buffer's capacity are dropped without a sign to the caller, and so are all
// points while the row has no buffer. The count therefore never passes what can be read back.
void add_area_point(DevicePoint point) {
    GraphicsSessionRow& row = drawing_row();
    if (!row.points || row.pointCount >= kPointCapacity) return;
    row.points[row.pointCount++] = point;
}

void paint_dot(DevicePoint point) {
    if (!canvas()) return;
    const int size = attributes().lineWidth == 2 ? 2 : 1;
    canvas()->paint_rect(point.x, point.y, size, size, palette_colour(attributes().penColour));
}

// The dash pattern runs on across the segments of one order.
class DashWalker {
public:
    // The line type must be 1 to 6, since it indexes the table directly; draw_points asks
    // is_dash_line_type before it builds a walker.
    explicit DashWalker(int lineType) : runs_(kDashes[lineType - 1]), left_(runs_[0]) {}

    void segment(DevicePoint from, DevicePoint to) {
        const int dx = std::abs(to.x - from.x);
        const int dy = std::abs(to.y - from.y);
        const int sx = to.x >= from.x ? 1 : -1;
        const int sy = to.y >= from.y ? 1 : -1;
        const bool xMajor = dx >= dy;
        const int major = xMajor ? dx : dy;
        const int minor = xMajor ? dy : dx;
        // Integer line stepping: the sign of error tells whether the minor axis moves too. From
        // (0,0) to (4,2) it starts at 0 and the pixels are (0,0), (1,1), (2,1), (3,2), (4,2).
        int error = 2 * minor - major;
        DevicePoint at = from;
        paint_dot(at);
        for (int step = 0; step < major; ++step) {
            if (error >= 0) {
                (xMajor ? at.y : at.x) += xMajor ? sy : sx;
                error += 2 * (minor - major);
            } else {
                error += 2 * minor;
            }
            (xMajor ? at.x : at.y) += xMajor ? sx : sy;
            // The pattern moves on once for each pixel stepped along the major axis, before that
            // pixel is painted. With runs {3, 2} pixels 0 to 2 are painted and 3 and 4 are left
            // out.
            advance();
            if (on_) paint_dot(at);
        }
    }

private:
    void advance() {
        if (--left_ > 0) return;
        run_ = (run_ + 1) % runs_.size();
        on_ = run_ % 2 == 0;
        left_ = runs_[run_];
    }
    // Must stay declared before left_, whose initial value is read from the first run; members are
    // initialised in order of declaration.
    std::span<const int> runs_;
    std::size_t run_ = 0;
    int left_;
    bool on_ = true;
};

// Draws with the pen attributes in force at the call, so a caller that changes them between two
// runs gets each run in its own style. A single point has no segment and is painted as a dot.
void draw_points(std::span<const DevicePoint> points) {
    if (points.empty() || !canvas()) return;
    const DrawingAttributes& a = attributes();
    if (is_dash_line_type(a.lineType)) {
        DashWalker walker(a.lineType);
        if (points.size() == 1) paint_dot(points[0]);
        for (std::size_t i = 1; i < points.size(); ++i) walker.segment(points[i - 1], points[i]);
        return;
    }
    if (points.size() == 1) {
        // A null pen must leave no dot either, and this path does not go through the pen style
        // that polyline receives.
        if (pen_style(a.lineType) != PenStyle::Null) {
            canvas()->paint_rect(points[0].x, points[0].y, 1, 1, palette_colour(a.penColour));
        }
        return;
    }
    canvas()->polyline(points, pen_style(a.lineType), a.lineWidth, palette_colour(a.penColour));
}

// The points of one primitive outside an area, the repeated ones dropped.
class Polyline {
public:
    // Neighbouring picture points can map to one pixel. A line whose points all fall together ends
    // up as one point here, which draw_points shows as a dot.
    void add(DevicePoint point) {
        if (points_.empty() || points_.back() != point) points_.push_back(point);
    }
    void draw() { draw_points(points_); }

private:
    std::vector<DevicePoint> points_;
};

// Starts a primitive at the current position.
void start_at_current(Polyline& polyline) {
    const DevicePoint start = map_point(attributes().current);
    if (area_open()) {
        move_to(start);
    } else {
        polyline.add(start);
    }
}

// The current position is stored unmapped, so the next order or relative offset starts from the
// exact picture point and not from its rounded pixel.
void continue_to(Polyline& polyline, PicturePoint point) {
    attributes().current = point;
    const DevicePoint device = map_point(point);
    if (area_open()) {
        line_to(device);
    } else {
        polyline.add(device);
    }
}

// Scales the marker's strokes to the marker cell and sends them through move_to and line_to, so
// inside an open area they join the collected outline. The current position stays at the centre.
void draw_marker_at(DevicePoint centre) {
    const DrawingAttributes& a = attributes();
    const std::span<const Stroke> strokes = kMarkers[std::clamp(a.marker, 1, 10) - 1];
    const int left = centre.x - a.markerWidth / 2;
    const int bottom = centre.y + a.markerHeight / 2;
    bool penUp = true;
    for (const Stroke& stroke : strokes) {
        if (stroke.x == kPenUp) {
            penUp = true;
            continue;
        }
        // The grid runs from 0 to 8 with its middle at 4, and y is subtracted because device y
        // grows downward. A cell of 8 by 8 around (100,50) has left 96 and bottom 54, so stroke
        // {2, 6} lands on (98,48).
        const DevicePoint point{left + a.markerWidth * stroke.x / 8, bottom - a.markerHeight * stroke.y / 8};
        if (penUp) {
            move_to(point);
        } else {
            line_to(point);
        }
        penUp = false;
    }
}

// Steps per octant for arcs drawn with the given parameters.
int steps_per_octant(const std::array<double, 4>& arc) {
    // The longer image of the two unit vectors stands for the size of the ellipse. At 1000 the
    // step is atan(20/1000), about 0.02, which gives 39 steps; at 100 the quotient is 3 and the
    // lower limit of 6 applies.
    const double estimate = std::max(std::hypot(arc[0], arc[3]), std::hypot(arc[2], arc[1]));
    const double step = std::max(std::atan2(20.0, estimate), 0.017453292);
    return std::clamp(static_cast<int>(std::numbers::pi / (4 * step)), 6, 99);
}

std::array<double, 4> arc_parameters() {
    std::array<double, 4> arc{};
    const std::array<std::int16_t, 4>& p = attributes().arc;
    for (int i = 0; i < 4; ++i) arc[static_cast<std::size_t>(i)] = p[static_cast<std::size_t>(i)];
    // All-zero parameters would collapse every arc to a point, so they are taken as the unit
    // circle.
    if (arc[0] == 0 && arc[1] == 0 && arc[2] == 0 && arc[3] == 0) arc = {1, 1, 0, 0};
    return arc;
}

struct RealPoint {
    double x;
    double y;
};

// The unit vector at angle t under the arc parameters: (P cos t + R sin t, S cos t + Q sin t).
RealPoint transform_unit(const std::array<double, 4>& arc, double t) {
    return {arc[0] * std::cos(t) + arc[2] * std::sin(t), arc[3] * std::cos(t) + arc[1] * std::sin(t)};
}

// Picture coordinates are 16-bit; a computed point beyond them stays at the edge.
int picture_coordinate(double value) {
    // The clamp comes before the rounding, so the result fits the 16-bit range and the conversion
    // cannot overflow: 40000 becomes 32767.
    return static_cast<int>(std::lround(std::clamp(value, -32768.0, 32767.0)));
}

PicturePoint to_picture(RealPoint point) {
    return {picture_coordinate(point.x), picture_coordinate(point.y)};
}

// Stands in for an arc that has no usable circle. Both legs go through continue_to, so the current
// position still ends at the arc's end.
void draw_straight(Polyline& polyline, PicturePoint middle, PicturePoint end) {
    continue_to(polyline, middle);
    continue_to(polyline, end);
}

// The arc from start through middle to end on the ellipse that the arc parameters make of a circle: the
// points are taken back through the inverse transform, where the ellipse is a circle.
void walk_three_point_arc(Polyline& polyline, PicturePoint start, PicturePoint middle, PicturePoint end) {
    const std::array<double, 4> arc = arc_parameters();
    const double det = arc[0] * arc[1] - arc[2] * arc[3];
    const auto inverse = [&](PicturePoint p) -> RealPoint {
        return {(arc[1] * p.x - arc[2] * p.y) / det, (-arc[3] * p.x + arc[0] * p.y) / det};
    };
    // With a zero determinant the parameters flatten the circle to a line and there is no inverse.
    // The lambda above divides by det, so it must not be called before this test.
    if (det == 0) return draw_straight(polyline, middle, end);
    const RealPoint a = inverse(start);
    const RealPoint b = inverse(middle);
    const RealPoint c = inverse(end);
    // The three points determine the centre of their circle, and d is zero when they lie on one
    // line. For (1,0), (0,1), (-1,0) d is 4 and the centre comes out as (0,0).
    const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    if (std::abs(d) < 1e-9) return draw_straight(polyline, middle, end);
    const double a2 = a.x * a.x + a.y * a.y;
    const double b2 = b.x * b.x + b.y * b.y;
    const double c2 = c.x * c.x + c.y * c.y;
    const RealPoint centre{(a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
                           (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d};
    const double radius = std::hypot(a.x - centre.x, a.y - centre.y);
    if (radius < 1e-9) return draw_straight(polyline, middle, end);
    const auto angle_of = [&](RealPoint p) { return std::atan2(p.y - centre.y, p.x - centre.x); };
    const double two_pi = 2 * std::numbers::pi;
    const auto sweep = [&](double from, double to) {
        // fmod keeps the sign of its first argument, so a turn is added and the remainder taken
        // again to land in 0 up to a full turn. From 3 to -3 the difference -6 becomes about 0.28.
        return std::fmod(std::fmod(to - from, two_pi) + two_pi, two_pi);
    };
    const double from = angle_of(a);
    double total = sweep(from, angle_of(c));
    // The middle point chooses the direction. From angle 0 to pi, a middle at pi/2 lies within the
    // sweep and total stays pi; a middle at 3pi/2 lies outside and total becomes -pi.
    const bool counterClockwise = sweep(from, angle_of(b)) <= total;
    if (!counterClockwise) total = total - two_pi;
    const double step = (std::numbers::pi / 4) / steps_per_octant(arc);
    const int steps = static_cast<int>(std::abs(total) / step);
    // Only the inner points are computed; the end is added as given, so rounding cannot move it
    // and the next order starts exactly there. A very short arc skips the loop and is one segment.
    for (int i = 1; i < steps; ++i) {
        const double t = from + (total > 0 ? step : -step) * i;
        const RealPoint on{centre.x + radius * std::cos(t), centre.y + radius * std::sin(t)};
        continue_to(polyline, to_picture({arc[0] * on.x + arc[2] * on.y, arc[3] * on.x + arc[1] * on.y}));
    }
    continue_to(polyline, end);
}

bool on_one_line(PicturePoint a, PicturePoint b, PicturePoint c) {
    // Differences of 16-bit coordinates reach 65535 and their product exceeds 32 bits, hence the
    // widening before the multiplication. For (0,0), (1,1), (3,3) it is 1 * 3 - 1 * 3 = 0.
    const long long cross =
        static_cast<long long>(b.x - a.x) * (c.y - a.y) - static_cast<long long>(b.y - a.y) * (c.x - a.x);
    return cross == 0;
}

struct FilletPoint {
    int x;
    int y;
};

// The shift rounds down for negative sums too, where a division would round toward zero: -3 gives
// -2 and not -1. Halving thus behaves alike on both sides of the origin.
FilletPoint midpoint(FilletPoint a, FilletPoint b) {
    return {(a.x + b.x) >> 1, (a.y + b.y) >> 1};
}

// Splits the curve at its middle and recurses, first half first, because each line_to goes on from
// where the last one ended. At depth 0 the control polygon is drawn; c[0] is left out since the
// pen is already there.
void subdivide_cubic(const std::array<FilletPoint, 4>& c, int depth) {
    if (depth == 0) {
        for (int i = 1; i < 4; ++i)
            line_to({c[static_cast<std::size_t>(i)].x, c[static_cast<std::size_t>(i)].y});
        return;
    }
    const FilletPoint ab = midpoint(c[0], c[1]);
    const FilletPoint bc = midpoint(c[1], c[2]);
    const FilletPoint cd = midpoint(c[2], c[3]);
    const FilletPoint abc = midpoint(ab, bc);
    const FilletPoint bcd = midpoint(bc, cd);
    const FilletPoint mid = midpoint(abc, bcd);
    subdivide_cubic({c[0], ab, abc, mid}, depth - 1);
    subdivide_cubic({mid, bcd, cd, c[3]}, depth - 1);
}

// The pen must already be at from. Depth 3 gives 8 pieces of 3 lines each.
void draw_cubic(FilletPoint from, FilletPoint control1, FilletPoint control2, FilletPoint to) {
    subdivide_cubic({from, control1, control2, to}, 3);
}

void fill_area(const AreaState& area) {
    GraphicsSessionRow& row = drawing_row();
    Library& lib = library();
    if (!canvas() || row.pointCount == 0) return;
    std::vector<DevicePoint> points;
    std::vector<int> counts;
    std::size_t first = 0;
    for (std::size_t i = 0; i < row.pointCount; ++i) {
        points.push_back(row.points[i]);
        const std::size_t size = points.size() - first;
        // A polygon ends where a point repeats its first one, with at least one other point
        // between. A B C A D E F D gives the counts 4 and 4.
        if (size > 2 && row.points[i] == points[first]) {
            counts.push_back(static_cast<int>(size));
            first = points.size();
        }
    }
    if (points.size() > first) {
        // Only the last polygon can still be open here. Its closing point goes at the very end, so
        // the indices in points still match those in the row's buffer, which the recorded changes
        // refer to.
        if (points.back() != points[first]) points.push_back(points[first]);
        counts.push_back(static_cast<int>(points.size() - first));
    }
    std::vector<Rgb> symbolPixels;
    const FillBrush brush = fill_brush(symbolPixels);
    if (!brush.none) {
        canvas()->fill_polygons(points, counts, brush, counts.size() == 1 && lib.backgroundMix != 2);
    }
    if (!area.boundary) return;
    // The boundary takes the line attributes that were changed while the area was collected.
    DrawingAttributes& a = attributes();
    // The boundary begins in the colour that was in force when the area was opened; the recorded
    // changes then follow in order.
    a.penColour = colour_number_to_palette(area.savedColour);
    // Both counters run on across the polygons, because the changes are placed by index in the
    // whole collection and not within one polygon.
    std::size_t change = 0;
    std::size_t at = 0;
    for (const int count : counts) {
        std::vector<DevicePoint> run;
        for (int i = 0; i < count; ++i, ++at) {
            // A change is due once the walk reaches its point count. With A B C A and a change at
            // 2, A B is drawn with the old attributes and B C A with the new ones; B is in both,
            // so the line has no gap.
            const auto due = [&] {
                return change < area.changes.size() &&
                       static_cast<std::size_t>(area.changes[change].pointCount) <= at;
            };
            if (due() && !run.empty()) {
                draw_points(run);
                run.assign(1, run.back());
            }
            // Several changes may fall on one point; they are applied in order and the last of a
            // kind wins. A colour value goes to the pen as it is, already a palette index.
            for (; due(); ++change) {
                const AreaChange& c = area.changes[change];
                if (c.kind == AttributeChange::Colour) a.penColour = c.value;
                if (c.kind == AttributeChange::LineType) a.lineType = c.value;
                if (c.kind == AttributeChange::LineWidth) a.lineWidth = c.value;
            }
            run.push_back(points[at]);
        }
        draw_points(run);
    }
}

}  // namespace

// Unlike line_to this adds its point to an open area even when it repeats the last one.
void move_to(DevicePoint point) {
    DrawingAttributes& a = attributes();
    if (area_open()) {
        add_area_point(point);
    }
    a.moveTo = point;
    a.drawTo = point;
}

void line_to(DevicePoint point) {
    DrawingAttributes& a = attributes();
    if (area_open()) {
        GraphicsSessionRow& row = drawing_row();
        // The test for an empty buffer comes first and keeps the index from going below zero.
        if (row.pointCount == 0 || row.points[row.pointCount - 1] != point) add_area_point(point);
    } else if (a.drawTo == point) {
        draw_points(std::span(&point, 1));
    } else {
        // Each call is drawn on its own, so a dash pattern starts afresh with every segment, while
        // a Polyline carries it across its corners.
        const DevicePoint segment[] = {a.drawTo, point};
        draw_points(segment);
    }
    a.drawTo = point;
}

// Fewer than four bytes at the end are no whole point and are left unread. An order without
// further points draws a dot at its start.
void draw_line(int code, OrderReader& reader) {
    if (starts_at_given_point(code)) attributes().current = reader.read_point();
    Polyline polyline;
    start_at_current(polyline);
    while (reader.remaining() >= 4) continue_to(polyline, reader.read_point());
    if (!area_open()) polyline.draw();
}

void draw_relative_line(int code, OrderReader& reader) {
    if (starts_at_given_point(code)) attributes().current = reader.read_point();
    Polyline polyline;
    start_at_current(polyline);
    while (reader.remaining() >= 2) {
        const int dx = reader.read_signed_byte();
        const int dy = reader.read_signed_byte();
        const PicturePoint current = attributes().current;
        // Offsets add up in picture coordinates, each from the point before; a byte 0xFF moves by
        // -1. The sum is held within 16 bits.
        continue_to(polyline, {picture_coordinate(current.x + dx), picture_coordinate(current.y + dy)});
    }
    if (!area_open()) polyline.draw();
}

void draw_markers(int code, OrderReader& reader) {
    if (starts_at_given_point(code)) attributes().current = reader.read_point();
    draw_marker_at(map_point(attributes().current));
    while (reader.remaining() >= 4) {
        attributes().current = reader.read_point();
        draw_marker_at(map_point(attributes().current));
    }
}

void draw_arc(int code, OrderReader& reader) {
    if (starts_at_given_point(code)) attributes().current = reader.read_point();
    const PicturePoint start = attributes().current;
    const PicturePoint middle = reader.read_point();
    const PicturePoint end = reader.read_point();
    Polyline polyline;
    start_at_current(polyline);
    const DevicePoint a = map_point(start);
    const DevicePoint b = map_point(middle);
    const DevicePoint c = map_point(end);
    // The test on device points catches arcs too small to show a curve, and also an end that falls
    // on the start, which leaves no unique circle.
    if (a == b || b == c || a == c || on_one_line(start, middle, end)) {
        draw_straight(polyline, middle, end);
    } else {
        walk_three_point_arc(polyline, start, middle, end);
    }
    if (!area_open()) polyline.draw();
}

void draw_full_arc(int code, OrderReader& reader) {
    if (starts_at_given_point(code)) attributes().current = reader.read_point();
    // read_word returns a signed value; the mask keeps a high byte of 0x80 or more from turning
    // the multiplier negative.
    const int word = reader.read_word() & 0xFFFF;
    // The low byte is divided by ten until it is below one, so the word 0x0119 gives 1 + 0.25 =
    // 1.25.
    double fraction = word & 0xFF;
    while (fraction >= 1) fraction /= 10;
    const double multiplier = (word >> 8) + fraction;
    std::array<double, 4> arc = arc_parameters();
    for (double& value : arc) value *= multiplier;
    const PicturePoint centre = attributes().current;
    const DevicePoint size = map_size(static_cast<int>(std::abs(arc[0]) + std::abs(arc[2])),
                                      static_cast<int>(std::abs(arc[3]) + std::abs(arc[1])));
    if (size.x == 0 && size.y == 0) return;
    const int steps = 8 * steps_per_octant(arc);
    Polyline polyline;
    std::vector<DevicePoint> points;
    DevicePoint first{};
    for (int i = 0; i <= steps; ++i) {
        const double t = 2 * std::numbers::pi * i / steps;
        const RealPoint offset = transform_unit(arc, t);
        // The last step reuses the first device point instead of computing a full turn, where
        // rounding could miss by a pixel. In an area this exact repeat is what lets fill_area see
        // the polygon as closed.
        const PicturePoint p =
            i == steps ? PicturePoint{} : to_picture({centre.x + offset.x, centre.y + offset.y});
        const DevicePoint device = i == steps ? first : map_point(p);
        if (i == 0) first = device;
        if (area_open()) {
            if (i == 0) {
                move_to(device);
            } else {
                line_to(device);
            }
        } else {
            polyline.add(device);
        }
    }
    if (!area_open()) polyline.draw();
    attributes().current = centre;
}

// Draws a smooth curve that leaves the first point, bends toward the inner ones and ends at the
// last. With two points it is a straight line, and with one only the move is made.
void draw_fillet(int code, OrderReader& reader) {
    if (starts_at_given_point(code)) attributes().current = reader.read_point();
    std::vector<FilletPoint> points;
    const DevicePoint start = map_point(attributes().current);
    points.push_back({start.x, start.y});
    while (reader.remaining() >= 4) {
        attributes().current = reader.read_point();
        const DevicePoint p = map_point(attributes().current);
        points.push_back({p.x, p.y});
    }
    move_to(start);
    if (points.size() == 2) {
        line_to({points[1].x, points[1].y});
        return;
    }
    FilletPoint from = points[0];
    for (std::size_t i = 1; i + 2 < points.size(); ++i) {
        const FilletPoint b = points[i];
        const FilletPoint c = points[i + 1];
        const FilletPoint to = midpoint(b, c);
        // Each piece ends midway between two inner points and the next leaves along the same line,
        // so the joint shows no corner. With b.x 8 and c.x 16 the piece ends at 12 and its second
        // control is 10, halfway from b to the end.
        draw_cubic(from, midpoint(from, b), {(3 * b.x + c.x) >> 2, (3 * b.y + c.y) >> 2}, to);
        from = to;
    }
    if (points.size() >= 3) {
        const FilletPoint b = points[points.size() - 2];
        const FilletPoint c = points.back();
        draw_cubic(from, midpoint(from, b), midpoint(b, c), c);
    }
}

void begin_area(int flags) {
    DrawingAttributes& a = attributes();
    // 0x80 or 0 opens an area without boundary, 0xC0 one with it, and 0x40 alone closes. Opening
    // again while an area is open discards the points collected so far.
    if ((flags & 0x80) != 0 || flags == 0) {
        drawing_row().pointCount = 0;
        a.area.open = true;
        a.area.boundary = (flags & 0x40) != 0;
        a.area.changes.clear();
        a.area.savedColour = a.colourNumber;
        a.area.savedPatternSymbol = a.patternSymbol;
        return;
    }
    end_area();
}

void end_area() {
    DrawingAttributes& a = attributes();
    // The fill works on a copy, so whatever the calls below do to the live record cannot change
    // the saved values or the list being replayed.
    const AreaState area = a.area;
    a.area.open = false;
    const int colour = a.colourNumber;
    const int pattern = a.patternSymbol;
    // The area is filled with the colour and pattern from its beginning, while those set inside it
    // are put back afterwards for the orders that follow.
    set_color(area.savedColour);
    set_pattern_symbol(area.savedPatternSymbol);
    // The boundary leaves the line type and width that were set inside the area in force.
    fill_area(area);
    set_color(colour);
    set_pattern_symbol(pattern);
    a.area.changes.clear();
    drawing_row().pointCount = 0;
}

}  // namespace graphics
