#pragma once
// Whether the window manager has taken a window in: it sets WM_STATE then. Shared by the tests
// and the test window program.

#include <X11/Xlib.h>

namespace ostavel::testing {

inline bool is_managed(Display* display, Window window) {
    Atom wm_state = XInternAtom(display, "WM_STATE", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, window, wm_state, 0, 2, False, wm_state, &type, &format, &count, &remaining, &data);
    if (data != nullptr) XFree(data);
    return count > 0;
}

}  // namespace ostavel::testing
