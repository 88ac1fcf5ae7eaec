#pragma once
// How the edge watcher waits on X11 and in Wayland sessions (through Xwayland): thin windows
// along the edge bands, invisible, that the X server tells about when the pointer enters them.
// While they wait, the watcher asks the X server nothing, whatever the pointer does elsewhere.
//
// On X11 they are InputOnly windows. Under Xwayland an InputOnly window has no surface, so the
// compositor would never send the pointer to it: there they are fully transparent windows, and
// while the pointer rests on one the X server knows where the pointer is.
//
// Clicks in the bands (a maximised window's tabs along the top): on X11 a sentinel is unmapped
// the moment the pointer enters it, so the click goes to the window beneath while the watcher
// times the rest by asking the X server, which knows the pointer everywhere. Under Xwayland the
// sentinel must stay while the rest is timed, since it is the only thing that tells the X server
// where the pointer is; a click in the band during those few hundred milliseconds reaches the
// sentinel, not the window beneath.
//
// Under Xwayland the sentinel the dock was revealed from stays above it while the X server places
// the pointer in its band. The compositor tells the X server that the pointer left an X window
// only while that window is there; and once told, the X server answers "over no window" only
// while the window the pointer left is still the topmost at the place where it last saw the
// pointer. Without it, a pointer going from the band straight onto a Wayland window would stay in
// the ribbon for the X server, and the dock would never hide. Once the X server places the
// pointer out of the band, the compositor has handed it to an X window, the dock most likely: the
// sentinel goes, and the ribbon's rows under it take clicks again.

#include "core/dock/edge_watcher.h"
#include "platform/linux/raise_pacing.h"
#include "platform/linux/x11_drag_arrival.h"

#include <memory>
#include <vector>

struct _XDisplay;

namespace ostavel {

class X11Connection;

class EdgeSentinels final : public PauseWaiter {
public:
    // Nothing when the display cannot be opened or, under Xwayland, offers no transparent visual.
    static std::unique_ptr<EdgeSentinels> open(const char* display_name);
    ~EdgeSentinels() override;
    EdgeSentinels(const EdgeSentinels&) = delete;
    EdgeSentinels& operator=(const EdgeSentinels&) = delete;

    void wait(const WatcherWait& what, std::stop_token stop) override;
    void wake() override;

private:
    struct Sentinel {
        unsigned long window = 0;
        WindowRect rect;
        bool mapped = false;
        bool entered = false;  // the pointer came in since the watcher last slept
    };

    EdgeSentinels(std::unique_ptr<X11Connection> connection, bool xwayland, void* visual, unsigned long colormap,
                  int wake_read, int wake_write);
    void lay_out(const WatcherWait& what, bool sleeping);
    unsigned long create_window(const WindowRect& rect);
    // Reads the events at hand; true when one of them is worth a look.
    bool take_events();
    // Puts the sentinels back on top, if another window covers one and the pacing allows.
    void raise_if_due();
    bool covered();
    const Sentinel* sentinel_of(unsigned long window) const;

    std::unique_ptr<X11Connection> connection_;
    _XDisplay* display_;
    bool xwayland_;
    void* visual_;  // the 32-bit visual under Xwayland
    unsigned long colormap_;
    int randr_event_base_ = 0;
    bool recheck_monitors_ = false;  // the monitors changed since the watcher last slept
    DragArrival drag_arrival_;
    int wake_read_;  // wake() and a stop request write here to end a wait at once
    int wake_write_;
    std::vector<Sentinel> sentinels_;
    bool raise_wanted_ = false;  // a window was shown or restacked, and the raise was put off
    RaisePacing raise_pacing_;
};

}  // namespace ostavel
