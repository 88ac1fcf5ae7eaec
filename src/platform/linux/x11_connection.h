#pragma once
// A display connection of the dock's own, whose X errors are recorded instead of ending the
// process, and reading a window's properties through it. Windows of other programs may vanish
// at any moment between two requests about them.

#include <X11/Xlib.h>

#include <memory>
#include <string>
#include <vector>

namespace ostavel {

class X11Connection {
public:
    // `name`: as for XOpenDisplay; empty means $DISPLAY. get() is null when it cannot be opened.
    explicit X11Connection(const std::string& name);
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    Display* get() const { return display_; }
    // Waits until the server has handled every request so far; the error code of the first that
    // failed since the last call, or 0 (Success).
    int sync_errors();

private:
    Display* display_;
};

struct XProperty {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    std::unique_ptr<unsigned char, int (*)(void*)> data{nullptr, XFree};
};

XProperty read_property(Display* display, Window window, Atom name, Atom type);

// The items of a 32-bit property, which Xlib hands over as longs.
std::vector<unsigned long> long_items(Display* display, Window window, Atom name, Atom type);

}  // namespace ostavel
