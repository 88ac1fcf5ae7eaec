/*
 * Compares rectangles by their edges, widening coordinates to 64 bits before adding sizes so that
 * a far edge cannot wrap round.
 */
#include "core/dock/full_screen_rule.h"

#include <cstdint>

namespace ostavel {

bool covers_monitor(const WindowRect& window, const MonitorRect& monitor) {
    // In 64 bits: a rectangle's far edge may lie beyond what 32 bits hold.
    auto right = [](std::int64_t x, std::uint32_t width) { return x + width; };
    // A window without width or height covers nothing, wherever it lies.
    return window.width > 0 && window.height > 0 && window.x <= monitor.x && window.y <= monitor.y &&
           right(window.x, window.width) >= right(monitor.x, monitor.width) &&
           right(window.y, window.height) >= right(monitor.y, monitor.height);
}

bool centred_on(const WindowRect& window, const MonitorRect& monitor) {
    std::int64_t cx = std::int64_t{window.x} + window.width / 2;
    std::int64_t cy = std::int64_t{window.y} + window.height / 2;
    // Far edges are excluded: a centre at x = 1920 is off a monitor that spans 0 to 1919 and on a
    // neighbour that starts at 1920.
    return cx >= monitor.x && cx < std::int64_t{monitor.x} + monitor.width && cy >= monitor.y &&
           cy < std::int64_t{monitor.y} + monitor.height;
}

}  // namespace ostavel
