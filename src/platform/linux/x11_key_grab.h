#pragma once
// The reveal shortcut on X11: a passive grab of the combination on the root window, through a
// display connection of its own whose events the GLib main loop reads.

#include "core/dock/host_ports.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace ostavel {

class X11Connection;

class X11KeyGrab final : public ShortcutGrab {
public:
    // `display_name`: as for XOpenDisplay; empty means $DISPLAY. Each press of the held
    // combination runs `on_press` on the thread of GLib's default main context, with the press's
    // X server time.
    X11KeyGrab(const std::string& display_name, std::function<void(unsigned long time)> on_press);
    ~X11KeyGrab() override;
    X11KeyGrab(const X11KeyGrab&) = delete;
    X11KeyGrab& operator=(const X11KeyGrab&) = delete;

    Status hold(const std::optional<KeyCombination>& combination) override;

private:
    struct Grab {
        int keycode = 0;
        unsigned int modifiers = 0;
        bool operator==(const Grab&) const = default;
    };

    void grab(const Grab& grab, bool take);
    void take_events();

    std::function<void(unsigned long)> on_press_;
    std::mutex lock_;  // the connection and the grab
    std::unique_ptr<X11Connection> connection_;  // Xlib's macros stay out of this header
    bool xwayland_ = false;
    unsigned int watch_ = 0;
    std::optional<Grab> held_;
    bool down_ = false;  // the held key is down: its repeats are no new presses
};

}  // namespace ostavel
