/*
 * Opens X connections whose failed requests can be asked about afterwards, and reads window
 * properties. X errors reach one process-wide handler, so a map from display to first error code
 * ties them to their connection: the constructor adds the entry, sync_errors() reads and clears
 * it, the destructor removes it. The mutex guarding the map is not held across Xlib calls here,
 * because Xlib may run the handler, which takes it too.
 */
#include "platform/linux/x11_connection.h"

#include <climits>
#include <map>
#include <mutex>
#include <utility>

namespace ostavel {
namespace {

// Xlib's default answer to an X error is to end the process. Errors on our own connections are
// recorded (the first since it was last asked), all others go to whichever handler was there
// before (GDK's, in the dock).
std::mutex g_connections_lock;
std::map<Display*, int> g_first_errors;
XErrorHandler g_previous_handler = nullptr;

int on_x_error(Display* display, XErrorEvent* error) {
    {
        std::lock_guard lock(g_connections_lock);
        auto own = g_first_errors.find(display);
        if (own != g_first_errors.end()) {
            if (own->second == Success) own->second = error->error_code;
            return 0;
        }
    }
    return g_previous_handler != nullptr ? g_previous_handler(display, error) : 0;
}

}  // namespace

X11Connection::X11Connection(const std::string& name)
    : display_(XOpenDisplay(name.empty() ? nullptr : name.c_str())) {
    if (display_ == nullptr) return;
    static std::once_flag installed;
    // Once only: a second call would return on_x_error as its own predecessor, and errors of other
    // connections would recurse without end.
    std::call_once(installed, [] { g_previous_handler = XSetErrorHandler(on_x_error); });
    std::lock_guard lock(g_connections_lock);
    g_first_errors.emplace(display_, Success);
}

X11Connection::~X11Connection() {
    if (display_ == nullptr) return;
    // Closed before the entry goes, so that errors of requests still under way are recorded and
    // not passed on.
    XCloseDisplay(display_);
    std::lock_guard lock(g_connections_lock);
    g_first_errors.erase(display_);
}

int X11Connection::sync_errors() {
    // Needs an open display. Errors of queued requests have reached the handler only once XSync
    // returns.
    XSync(display_, False);
    std::lock_guard lock(g_connections_lock);
    return std::exchange(g_first_errors[display_], Success);
}

XProperty read_property(Display* display, Window window, Atom name, Atom type) {
    XProperty property;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, name, 0, LONG_MAX / 4, False, type, &property.type, &property.format,
                           &property.count, &remaining, &data) != Success) {
        return {};
    }
    property.data.reset(data);
    return property;
}

std::vector<unsigned long> long_items(Display* display, Window window, Atom name, Atom type) {
    XProperty property = read_property(display, window, name, type);
    // A property that is missing comes back with format 0 and gives an empty list.
    if (property.format != 32 || !property.data) return {};
    auto* items = reinterpret_cast<unsigned long*>(property.data.get());
    return {items, items + property.count};
}

}  // namespace ostavel
