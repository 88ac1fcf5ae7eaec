#include "platform/linux/x11_desktop.h"

#include "core/diagnostics.h"
#include "platform/linux/x11_pointer.h"
#include "platform/linux/xwayland.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/extensions/Xrandr.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace ostavel {
namespace {

// Xft.dpi / 96, the factor desktops scale by; 1.0 when it is unset or unreadable.
double scale_factor(Display* display) {
    char* resources = XResourceManagerString(display);
    if (resources == nullptr) return 1.0;
    XrmDatabase database = XrmGetStringDatabase(resources);
    char* type = nullptr;
    XrmValue value{};
    double factor = 1.0;
    if (database != nullptr && XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr) {
        double dpi = std::strtod(value.addr, nullptr);
        if (dpi >= 48 && dpi <= 480) factor = dpi / 96.0;
    }
    if (database != nullptr) XrmDestroyDatabase(database);
    return factor;
}

// Xlib's end for every connection of the process, GDK's too, when the X server goes away: the
// dock cannot show itself without it. Xlib must not be used again, and exit()'s destructors would
// run while other threads still use it, so the process ends at once. Each data file is written
// whole and then renamed over the old one: ending here leaves every one of them whole.
int on_display_lost(Display* display) {
    report("the X display " + std::string(DisplayString(display)) + " went away (its X server ended): exiting");
    _exit(1);
}

}  // namespace

std::unique_ptr<X11Desktop> X11Desktop::open(const char* display_name) {
    static const bool resources_ready = (XrmInitialize(), true);
    (void)resources_ready;
    Display* display = XOpenDisplay(display_name);
    if (display == nullptr) return nullptr;
    // Opened after the toolkit, which set a handler of its own that exit()s from whichever thread
    // noticed.
    XSetIOErrorHandler(on_display_lost);
    return std::unique_ptr<X11Desktop>(new X11Desktop(display));
}

X11Desktop::X11Desktop(Display* display) : display_(display), xwayland_(is_xwayland(display)) {
    int error_base = 0;
    if (XRRQueryExtension(display_, &randr_event_base_, &error_base)) {
        XRRSelectInput(display_, DefaultRootWindow(display_), RRScreenChangeNotifyMask);
    }
    // Monitors set or deleted (xrandr --setmonitor) come only as the root's ConfigureNotify.
    XSelectInput(display_, DefaultRootWindow(display_), StructureNotifyMask);
}

X11Desktop::~X11Desktop() { XCloseDisplay(display_); }

void X11Desktop::set_dock_window(DockWindow* window) {
    std::lock_guard lock(lock_);
    dock_window_ = window;
}

DockWindow* X11Desktop::find_dock_window() {
    std::lock_guard lock(lock_);
    return dock_window_;
}

std::optional<ScreenPoint> X11Desktop::cursor_position() {
    std::lock_guard lock(lock_);
    auto place = pointer_place(display_);
    if (!place) return std::nullopt;
    if (xwayland_ && place->over_no_window) return kPointerElsewhere;
    return place->at;
}

std::optional<std::vector<MonitorRect>> X11Desktop::monitors() {
    std::lock_guard lock(lock_);
    refresh_monitors_if_changed();
    return monitors_;
}

std::uint64_t X11Desktop::monitor_changes() {
    std::lock_guard lock(lock_);
    take_monitor_events();
    return changes_;
}

std::optional<MonitorRect> X11Desktop::primary_monitor() {
    std::lock_guard lock(lock_);
    refresh_monitors_if_changed();
    return primary_;
}

void X11Desktop::take_monitor_events() {
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == randr_event_base_ + RRScreenChangeNotify ||
            (event.type == ConfigureNotify && event.xconfigure.window == DefaultRootWindow(display_))) {
            XRRUpdateConfiguration(&event);
            ++changes_;
            stale_ = true;
        }
    }
}

void X11Desktop::refresh_monitors_if_changed() {
    // The list is read once and again only after XRandR reported a change: a round trip each
    // time it is asked for would be waste.
    take_monitor_events();
    if (!stale_) return;
    stale_ = false;

    int count = 0;
    XRRMonitorInfo* infos = XRRGetMonitors(display_, DefaultRootWindow(display_), True, &count);
    if (infos == nullptr) {
        monitors_.reset();
        primary_.reset();
        return;
    }
    double factor = scale_factor(display_);
    std::vector<MonitorRect> list;
    std::optional<MonitorRect> primary;
    std::optional<MonitorRect> at_origin;
    for (int i = 0; i < count; ++i) {
        const XRRMonitorInfo& m = infos[i];
        MonitorRect rect{m.x, m.y, static_cast<std::uint32_t>(m.width), static_cast<std::uint32_t>(m.height), factor};
        list.push_back(rect);
        if (m.primary && !primary) primary = rect;
        if (m.x <= 0 && m.y <= 0 && m.x + m.width > 0 && m.y + m.height > 0 && !at_origin) at_origin = rect;
    }
    XRRFreeMonitors(infos);
    // Some servers (Xvfb among them) mark no monitor primary: the one holding (0, 0) stands in.
    primary_ = primary ? primary : at_origin ? at_origin : list.empty() ? std::nullopt : std::optional(list.front());
    monitors_ = std::move(list);
}

}  // namespace ostavel
