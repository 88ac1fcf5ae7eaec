#pragma once

#include <cstdint>

namespace ostavel {

// One monitor's full rectangle (not its work area) in physical pixels, and its DPI / 96.
struct MonitorRect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    double scale_factor = 1.0;

    bool operator==(const MonitorRect&) const = default;
};

}  // namespace ostavel
