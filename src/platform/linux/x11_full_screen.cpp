/*
 * Asks the window manager for the active window, then reads its place, states and types and judges
 * them against one monitor. Each call reads everything anew and keeps nothing but the connection,
 * which the mutex reserves for one caller at a time. The window belongs to another program, so the
 * answers count only after sync_errors() shows that no request failed.
 */
#include "platform/linux/x11_full_screen.h"

#include "core/dock/full_screen_rule.h"
#include "platform/linux/x11_connection.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <array>

namespace ostavel {
namespace {

// Positions in kAtomNames, which must list its names in this same order.
enum AtomIndex { kActive, kState, kFullScreen, kType, kDesktopType, kAtomCount };

constexpr std::array<const char*, kAtomCount> kAtomNames{
    "_NET_ACTIVE_WINDOW", "_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN", "_NET_WM_WINDOW_TYPE",
    "_NET_WM_WINDOW_TYPE_DESKTOP",
};

bool holds(const std::vector<unsigned long>& items, Atom atom) { return std::ranges::find(items, atom) != items.end(); }

}  // namespace

X11FullScreen::X11FullScreen(const std::string& display_name)
    : connection_(std::make_unique<X11Connection>(display_name)) {}

X11FullScreen::~X11FullScreen() = default;

bool X11FullScreen::full_screen_on(const MonitorRect& monitor) {
    std::lock_guard lock(lock_);
    Display* display = connection_->get();
    if (display == nullptr) return false;
    std::array<Atom, kAtomCount> atoms{};
    XInternAtoms(display, const_cast<char**>(kAtomNames.data()), kAtomCount, False, atoms.data());
    Window root = DefaultRootWindow(display);
    auto active = long_items(display, root, atoms[kActive], XA_WINDOW);
    if (active.empty() || active[0] == None) return false;
    Window window = active[0];

    XWindowAttributes attributes{};
    int x = 0;
    int y = 0;
    Window child = None;
    // The attributes' own x and y are relative to the parent, often a window manager's frame.
    // Translating (0, 0) gives root coordinates: a window at (0, 24) in a borderless frame at
    // (1920, 0) yields (1920, 24).
    bool known = XGetWindowAttributes(display, window, &attributes) != 0 &&
                 XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child) != 0;
    auto states = long_items(display, window, atoms[kState], XA_ATOM);
    auto types = long_items(display, window, atoms[kType], XA_ATOM);
    // The active window may have gone meanwhile: then nothing holds the monitor.
    if (connection_->sync_errors() != Success || !known) return false;

    WindowRect rect{x, y, static_cast<std::uint32_t>(attributes.width), static_cast<std::uint32_t>(attributes.height)};
    if (holds(states, atoms[kFullScreen]) && centred_on(rect, monitor)) return true;
    // Also catches windows that fill the monitor without setting the state; a desktop window does
    // so too and must not count.
    return covers_monitor(rect, monitor) && !holds(types, atoms[kDesktopType]);
}

}  // namespace ostavel
