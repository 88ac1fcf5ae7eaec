/*
 * Waits out a pause that pointer motion or a stop request can cut short. open sets up a display
 * connection that receives raw motion from the root window, plus a pipe; wait polls both, and a
 * stop callback writes to the pipe. Events are thrown away unread, since only their arrival
 * matters.
 */
#include "platform/linux/pointer_motion_pause.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <thread>

namespace ostavel {
namespace {

// A moving pointer sends a hundred events a second; the watcher need not look that often.
constexpr auto kShortestPause = std::chrono::milliseconds(10);

void drain(Display* display) {
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
    }
}

}  // namespace

std::unique_ptr<PointerMotionPause> PointerMotionPause::open(const char* display_name) {
    Display* display = XOpenDisplay(display_name);
    if (display == nullptr) return nullptr;
    int opcode = 0;
    int event = 0;
    int error = 0;
    int major = 2;
    int minor = 0;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error) ||
        XIQueryVersion(display, &major, &minor) != Success) {
        XCloseDisplay(display);
        return nullptr;
    }
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawMotion);
    XIEventMask mask{XIAllMasterDevices, sizeof bits, bits};
    XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
    XFlush(display);
    int pipe_ends[2];
    // Non-blocking, so the write in the stop callback can't hang the thread that requests the
    // stop.
    if (pipe2(pipe_ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        XCloseDisplay(display);
        return nullptr;
    }
    return std::unique_ptr<PointerMotionPause>(new PointerMotionPause(display, pipe_ends[0], pipe_ends[1]));
}

PointerMotionPause::PointerMotionPause(_XDisplay* display, int wake_read, int wake_write)
    : display_(display), wake_read_(wake_read), wake_write_(wake_write) {}

PointerMotionPause::~PointerMotionPause() {
    XCloseDisplay(display_);
    close(wake_read_);
    close(wake_write_);
}

void PointerMotionPause::wait(std::chrono::milliseconds pause, std::stop_token stop) {
    // If the stop was requested already, the callback runs right here; a later one makes the pipe
    // readable and ends the poll.
    std::stop_callback wake_on_stop(stop, [this] { (void)!write(wake_write_, "x", 1); });
    // Events that came during the tick say nothing about where the pointer is now.
    drain(display_);
    // poll sees only what is still unread on the connection, not events Xlib has already queued,
    // so the queue has to be emptied first.
    pollfd watched[2] = {{ConnectionNumber(display_), POLLIN, 0}, {wake_read_, POLLIN, 0}};
    if (!stop.stop_requested() && poll(watched, 2, static_cast<int>(pause.count())) > 0) {
        drain(display_);
        // With the last return at 100 ms and motion at 103 ms, this sleeps until 110 ms; a poll
        // that timed out skips it.
        auto earliest = last_return_ + kShortestPause;
        if (std::chrono::steady_clock::now() < earliest && !stop.stop_requested())
            std::this_thread::sleep_until(earliest);
    }
    last_return_ = std::chrono::steady_clock::now();
}

}  // namespace ostavel
