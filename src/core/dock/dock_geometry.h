#pragma once
// Where the dock window sits and how thick it is: a strip along one edge of a monitor's full
// rectangle, its thickness given in logical pixels and converted to physical ones.

#include "core/data/settings.h"
#include "core/dock/host_ports.h"
#include "core/dock/monitor_rect.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace ostavel {

inline constexpr double kPanelThickness = 560;

// The ribbon's base thickness: 96 along the top, 200 at the sides.
double ribbon_thickness(DockEdge edge);

// round(base × k × scale factor), k the size factor clamped to 0.8 … 1.2, multiplied in exactly
// that order and rounded half away from zero; at least 1.
std::uint32_t dock_thickness(double base, double ui_scale, double scale_factor);

// The strip of `thickness` along `edge` of the monitor, never larger than the monitor.
WindowRect dock_rect(const MonitorRect& monitor, DockEdge edge, std::uint32_t thickness);

// Left and top edges inside, right and bottom edges outside.
bool rect_contains(const WindowRect& rect, ScreenPoint point);
// Whether the two share a pixel.
bool rects_overlap(const WindowRect& a, const WindowRect& b);
bool monitor_contains(const MonitorRect& monitor, ScreenPoint point);

// The first of `monitors`, in the system's order, that holds the point.
std::optional<MonitorRect> monitor_holding(const std::vector<MonitorRect>& monitors, ScreenPoint point);

}  // namespace ostavel
