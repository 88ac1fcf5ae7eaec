/*
 * Turns a logical thickness into physical pixels, cuts a strip of that depth from one monitor
 * edge, and answers which rectangle or monitor holds a point. The functions keep no state, and the
 * hit tests all rest on rect_contains.
 */
#include "core/dock/dock_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ostavel {

double ribbon_thickness(DockEdge edge) { return edge == DockEdge::top ? 96 : 200; }

std::uint32_t dock_thickness(double base, double ui_scale, double scale_factor) {
    // Base 96 at size factor 1.2 and scale 1.5 gives 172.8, so 173.
    double t = std::round(base * clamp_ui_scale(ui_scale) * scale_factor);
    if (!(t >= 1)) return 1;  // also a thickness that is not a number
    constexpr double kMost = std::numeric_limits<std::uint32_t>::max();
    // Compared before the cast, since converting an out-of-range double to an integer is
    // undefined.
    return t >= kMost ? std::numeric_limits<std::uint32_t>::max() : static_cast<std::uint32_t>(t);
}

WindowRect dock_rect(const MonitorRect& monitor, DockEdge edge, std::uint32_t thickness) {
    switch (edge) {
        case DockEdge::top:
            return {monitor.x, monitor.y, monitor.width, std::min(monitor.height, thickness)};
        case DockEdge::left:
            return {monitor.x, monitor.y, std::min(monitor.width, thickness), monitor.height};
        case DockEdge::right: {
            std::uint32_t width = std::min(monitor.width, thickness);
            // The width is already capped, so the subtraction cannot wrap; 64 bits keep a negative
            // x signed: -1920 + (1920 - 200) = -200.
            auto x = static_cast<std::int64_t>(monitor.x) + (monitor.width - width);
            return {static_cast<std::int32_t>(x), monitor.y, width, monitor.height};
        }
    }
    return {};
}

bool rect_contains(const WindowRect& rect, ScreenPoint point) {
    std::int64_t x = point.x;
    std::int64_t y = point.y;
    return x >= rect.x && x < std::int64_t{rect.x} + rect.width && y >= rect.y &&
           y < std::int64_t{rect.y} + rect.height;
}

bool rects_overlap(const WindowRect& a, const WindowRect& b) {
    // Strict comparisons: rectangles that merely touch, one ending at 100 and the other starting
    // there, do not overlap.
    return std::int64_t{a.x} < std::int64_t{b.x} + b.width && std::int64_t{b.x} < std::int64_t{a.x} + a.width &&
           std::int64_t{a.y} < std::int64_t{b.y} + b.height && std::int64_t{b.y} < std::int64_t{a.y} + a.height;
}

bool monitor_contains(const MonitorRect& monitor, ScreenPoint point) {
    return rect_contains({monitor.x, monitor.y, monitor.width, monitor.height}, point);
}

std::optional<MonitorRect> monitor_holding(const std::vector<MonitorRect>& monitors, ScreenPoint point) {
    for (const auto& monitor : monitors) {
        // Side-by-side monitors never both match; order matters only where they overlap.
        if (monitor_contains(monitor, point)) return monitor;
    }
    return std::nullopt;
}

}  // namespace ostavel
