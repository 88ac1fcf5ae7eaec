#pragma once
// Where the X server places the pointer.

#include "core/dock/host_ports.h"

#include <optional>

struct _XDisplay;

namespace ostavel {

struct PointerPlace {
    ScreenPoint at;
    // Over none of the root's windows: under Xwayland, over a Wayland window, which X cannot see.
    bool over_no_window = false;
};

// Nothing when the pointer is on another screen of the display.
std::optional<PointerPlace> pointer_place(_XDisplay* display);

}  // namespace ostavel
