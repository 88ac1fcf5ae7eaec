#include "platform/linux/edge_sentinels.h"

#include "core/dock/dock_geometry.h"
#include "platform/linux/x11_connection.h"
#include "platform/linux/x11_desktop.h"
#include "platform/linux/xwayland.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace ostavel {
namespace {

void drain_pipe(int fd) {
    char buffer[64];
    while (read(fd, buffer, sizeof buffer) > 0) {
    }
}

}  // namespace

std::unique_ptr<EdgeSentinels> EdgeSentinels::open(const char* display_name) {
    // Asking about other programs' windows, which may vanish at any moment: an error must not end
    // the dock.
    auto connection = std::make_unique<X11Connection>(display_name != nullptr ? display_name : "");
    Display* display = connection->get();
    if (display == nullptr) return nullptr;
    bool xwayland = is_xwayland(display);
    Visual* visual = nullptr;
    Colormap colormap = 0;
    if (xwayland) {
        XVisualInfo info{};
        if (!XMatchVisualInfo(display, DefaultScreen(display), 32, TrueColor, &info)) return nullptr;
        visual = info.visual;
        colormap = XCreateColormap(display, DefaultRootWindow(display), visual, AllocNone);
    }
    int pipe_ends[2];
    if (pipe2(pipe_ends, O_CLOEXEC | O_NONBLOCK) != 0) return nullptr;
    return std::unique_ptr<EdgeSentinels>(
        new EdgeSentinels(std::move(connection), xwayland, visual, colormap, pipe_ends[0], pipe_ends[1]));
}

EdgeSentinels::EdgeSentinels(std::unique_ptr<X11Connection> connection, bool xwayland, void* visual,
                             unsigned long colormap, int wake_read, int wake_write)
    : connection_(std::move(connection)),
      display_(connection_->get()),
      xwayland_(xwayland),
      visual_(visual),
      colormap_(colormap),
      drag_arrival_(display_),
      wake_read_(wake_read),
      wake_write_(wake_write) {
    int error_base = 0;
    if (XRRQueryExtension(display_, &randr_event_base_, &error_base)) {
        XRRSelectInput(display_, DefaultRootWindow(display_), RRScreenChangeNotifyMask);
    }
    // Another window raised over a band would take the pointer's arrival from its sentinel: the
    // sentinels go back on top when a window shown or restacked covers one (paced, see
    // RaisePacing). The root's own ConfigureNotify is how the server tells of monitors set or
    // deleted (xrandr --setmonitor), which send no RRScreenChangeNotify.
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask | StructureNotifyMask);
    XFlush(display_);
}

EdgeSentinels::~EdgeSentinels() {
    close(wake_read_);
    close(wake_write_);
}

void EdgeSentinels::wake() { (void)!write(wake_write_, "x", 1); }

unsigned long EdgeSentinels::create_window(const WindowRect& rect) {
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;  // no window manager frames, moves or focuses it
    attributes.event_mask = EnterWindowMask | LeaveWindowMask;
    unsigned long mask = CWOverrideRedirect | CWEventMask;
    Window root = DefaultRootWindow(display_);
    Window window = 0;
    if (!xwayland_) {
        window = XCreateWindow(display_, root, rect.x, rect.y, rect.width, rect.height, 0, 0, InputOnly, CopyFromParent,
                               mask, &attributes);
    } else {
        attributes.colormap = colormap_;
        attributes.background_pixel = 0;  // fully transparent
        attributes.border_pixel = 0;
        mask |= CWColormap | CWBackPixel | CWBorderPixel;
        window = XCreateWindow(display_, root, rect.x, rect.y, rect.width, rect.height, 0, 32, InputOutput,
                               static_cast<Visual*>(visual_), mask, &attributes);
    }
    drag_arrival_.listen_on(window);
    return window;
}

void EdgeSentinels::lay_out(const WatcherWait& what, bool sleeping) {
    const std::vector<WindowRect>& bands = what.bands;
    if (bands.empty()) {
        // The ribbon shows; under Xwayland the sentinel it was revealed from stays while the X
        // server places the pointer in it (see the header), as the watcher's look just found.
        // Over a Wayland window the pointer is elsewhere for the desktop, while the X server
        // still places it where it last saw it, which may be the band: the sentinel stays, since
        // away from that place it changes nothing the X server answers.
        auto pointer = xwayland_ ? what.pointer : std::nullopt;
        std::erase_if(sentinels_, [this, &pointer](const Sentinel& s) {
            if (s.entered && pointer && (*pointer == kPointerElsewhere || rect_contains(s.rect, *pointer))) {
                return false;
            }
            XDestroyWindow(display_, s.window);
            return true;
        });
        XFlush(display_);
        return;
    }
    while (sentinels_.size() > bands.size()) {
        XDestroyWindow(display_, sentinels_.back().window);
        sentinels_.pop_back();
    }
    for (std::size_t i = 0; i < bands.size(); ++i) {
        if (i == sentinels_.size()) sentinels_.push_back({create_window(bands[i]), bands[i]});
        Sentinel& s = sentinels_[i];
        if (!(s.rect == bands[i])) {
            XMoveResizeWindow(display_, s.window, bands[i].x, bands[i].y, bands[i].width, bands[i].height);
            s.rect = bands[i];
        }
        if (sleeping) s.entered = false;
        // On X11 an entered band stays open to clicks while the rest is timed (see the header).
        bool wanted = xwayland_ || !s.entered;
        if (wanted && !s.mapped) XMapRaised(display_, s.window);
        if (!wanted && s.mapped) XUnmapWindow(display_, s.window);
        s.mapped = wanted;
    }
    XFlush(display_);
}

bool EdgeSentinels::take_events() {
    bool look = false;
    bool raise = false;
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        auto ours = [this](Window w) { return sentinel_of(w) != nullptr; };
        // A drag over a band is the pointer's arrival too: the drag's source holds the pointer,
        // so no crossing event comes.
        Window arrival = 0;
        if (event.type == EnterNotify && ours(event.xcrossing.window)) arrival = event.xcrossing.window;
        if (event.type == ClientMessage && ours(event.xclient.window) && drag_arrival_.arrived(event)) {
            arrival = event.xclient.window;
        }
        if (arrival != 0) {
            for (auto& s : sentinels_) {
                if (s.window != arrival) continue;
                s.entered = true;
                if (!xwayland_ && s.mapped) {
                    XUnmapWindow(display_, s.window);
                    s.mapped = false;
                }
            }
            look = true;
        } else if (event.type == LeaveNotify && ours(event.xcrossing.window)) {
            look = xwayland_ || look;  // under Xwayland the pointer may now be where X cannot see it
        } else if (event.type == randr_event_base_ + RRScreenChangeNotify ||
                   (event.type == ConfigureNotify && event.xconfigure.window == DefaultRootWindow(display_))) {
            XRRUpdateConfiguration(&event);
            look = true;
            recheck_monitors_ = true;
        } else if ((event.type == MapNotify && !ours(event.xmap.window)) ||
                   (event.type == ConfigureNotify && !ours(event.xconfigure.window))) {
            raise = true;
        }
    }
    raise_wanted_ = raise_wanted_ || raise;
    raise_if_due();
    XFlush(display_);
    return look;
}

const EdgeSentinels::Sentinel* EdgeSentinels::sentinel_of(unsigned long window) const {
    auto found =
        std::find_if(sentinels_.begin(), sentinels_.end(), [window](const Sentinel& s) { return s.window == window; });
    return found != sentinels_.end() ? &*found : nullptr;
}

void EdgeSentinels::raise_if_due() {
    if (!raise_wanted_) return;
    auto now = RaisePacing::Clock::now();
    if (now < raise_pacing_.allowed_at()) return;
    raise_wanted_ = false;
    if (!covered()) return;
    for (const auto& s : sentinels_) {
        if (s.mapped) XRaiseWindow(display_, s.window);
    }
    raise_pacing_.raised(now);
}

// A window restacked elsewhere, or moved below the sentinels, needs no raise: only one of another
// program that lies above a sentinel and across its band.
bool EdgeSentinels::covered() {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) == 0) return true;
    std::unique_ptr<Window, int (*)(void*)> owned(children, XFree);
    std::vector<WindowRect> above;
    auto left = std::count_if(sentinels_.begin(), sentinels_.end(), [](const Sentinel& s) { return s.mapped; });
    // From the top of the stack down, as far as the lowest sentinel.
    for (unsigned int i = count; i-- > 0 && left > 0;) {
        const Sentinel* own = sentinel_of(children[i]);
        if (own == nullptr) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display_, children[i], &attributes) != 0 && attributes.map_state == IsViewable) {
                above.push_back({attributes.x, attributes.y,
                                 static_cast<std::uint32_t>(attributes.width + 2 * attributes.border_width),
                                 static_cast<std::uint32_t>(attributes.height + 2 * attributes.border_width)});
            }
            continue;
        }
        if (!own->mapped) continue;
        --left;
        if (std::any_of(above.begin(), above.end(),
                        [&own](const WindowRect& r) { return rects_overlap(r, own->rect); })) {
            return true;
        }
    }
    return false;
}

void EdgeSentinels::wait(const WatcherWait& what, std::stop_token stop) {
    std::stop_callback wake_on_stop(stop, [this] { wake(); });
    bool sleeping = !what.pause.has_value();
    // What came during the tick: a sleeper must not miss an arrival; a short pause ends soon anyway.
    if (take_events() && sleeping) return;
    lay_out(what, sleeping);
    // The desktop reads the monitors on a connection of its own, which may not yet have heard of
    // a change when the watcher asked: one more look soon after lays the bands of the new ones.
    std::optional<std::chrono::milliseconds> pause = what.pause;
    if (sleeping && std::exchange(recheck_monitors_, false)) pause = kIdlePause;
    auto deadline = std::chrono::steady_clock::now() + pause.value_or(std::chrono::milliseconds(0));
    while (!stop.stop_requested()) {
        int timeout = -1;
        auto now = std::chrono::steady_clock::now();
        if (pause) {
            auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
            if (left.count() <= 0) return;
            timeout = static_cast<int>(left.count());
        }
        if (raise_wanted_) {
            auto due = std::chrono::ceil<std::chrono::milliseconds>(raise_pacing_.allowed_at() - now);
            int until_raise = static_cast<int>(std::max<std::int64_t>(due.count(), 0));
            timeout = timeout < 0 ? until_raise : std::min(timeout, until_raise);
        }
        // Xlib may have read events off the socket already, while it sent our own requests (the
        // crossing that mapping a band under the pointer makes comes back at once): poll would
        // not see those, and a sleeping watcher would miss the pointer's arrival for good.
        if (XPending(display_) > 0) {
            if (take_events()) return;
            continue;
        }
        pollfd watched[2] = {{ConnectionNumber(display_), POLLIN, 0}, {wake_read_, POLLIN, 0}};
        int ready = poll(watched, 2, timeout);
        if (ready == 0) {
            raise_if_due();  // the pause's own end is seen above
            XFlush(display_);
            continue;
        }
        if (ready < 0) continue;  // a signal: wait on
        if (watched[1].revents != 0) {
            drain_pipe(wake_read_);
            return;
        }
        if (take_events()) return;
    }
}

}  // namespace ostavel
