#include "platform/linux/xwayland.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <string_view>

namespace ostavel {

bool is_xwayland(Display* display) {
    // Xwayland names its monitors XWAYLAND0, XWAYLAND1…; the XWAYLAND extension that says so
    // directly is newer than the servers people run.
    int count = 0;
    XRRMonitorInfo* monitors = XRRGetMonitors(display, DefaultRootWindow(display), False, &count);
    if (monitors == nullptr) return false;
    bool xwayland = false;
    for (int i = 0; i < count && !xwayland; ++i) {
        char* name = XGetAtomName(display, monitors[i].name);
        if (name != nullptr) {
            xwayland = std::string_view(name).starts_with("XWAYLAND");
            XFree(name);
        }
    }
    XRRFreeMonitors(monitors);
    return xwayland;
}

}  // namespace ostavel
