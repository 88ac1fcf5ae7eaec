#pragma once
// Whether the X server is Xwayland, the X server of a Wayland session. It knows where the
// pointer is only while the pointer is over one of its own windows.

struct _XDisplay;

namespace ostavel {

bool is_xwayland(_XDisplay* display);

}  // namespace ostavel
