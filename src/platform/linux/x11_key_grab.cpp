/*
 * Holds one global key combination on the X root window and reports its presses through a
 * callback. hold() swaps the combination and learns from the X server whether another client has
 * it already; a GLib watch on the connection's socket calls take_events(), which filters the key
 * events. Both use the connection, held_ and down_ under the same mutex, and the callback runs
 * after it is released. Without a display no watch is set, and asking for a combination gives an
 * error.
 */
#include "platform/linux/x11_key_grab.h"

#include "platform/linux/x11_connection.h"
#include "platform/linux/xwayland.h"

#include <X11/XKBlib.h>
#include <X11/keysym.h>
#include <glib-unix.h>

#include <array>
#include <string_view>
#include <vector>

namespace ostavel {
namespace {

struct NamedKey {
    std::string_view name;
    KeySym symbol;
};

constexpr std::array<NamedKey, 17> kNamedKeys{{
    {"Space", XK_space},   {"Enter", XK_Return}, {"Tab", XK_Tab},   {"Escape", XK_Escape}, {"Backspace", XK_BackSpace},
    {"Insert", XK_Insert}, {"Delete", XK_Delete}, {"Home", XK_Home}, {"End", XK_End},      {"PageUp", XK_Prior},
    {"PageDown", XK_Next}, {"Up", XK_Up},         {"Down", XK_Down}, {"Left", XK_Left},    {"Right", XK_Right},
    {"Pause", XK_Pause},   {"Print", XK_Print},
}};

// Single characters are tested first, so "F" is the letter while "F5" becomes XK_F1 + 4. A letter
// maps to its lower-case symbol: "C" gives XK_a + 2, which is XK_c.
KeySym key_symbol(const std::string& key) {
    if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z') return XK_a + static_cast<KeySym>(key[0] - 'A');
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') return XK_0 + static_cast<KeySym>(key[0] - '0');
    if (key.size() >= 2 && key[0] == 'F') return XK_F1 + static_cast<KeySym>(std::stoi(key.substr(1)) - 1);
    for (const auto& named : kNamedKeys) {
        if (key == named.name) return named.symbol;
    }
    return NoSymbol;
}

// Alt and Super sit on Mod1 and Mod4 on every common keymap.
unsigned int modifier_mask(unsigned modifiers) {
    unsigned int mask = 0;
    if ((modifiers & kCtrlKey) != 0) mask |= ControlMask;
    if ((modifiers & kAltKey) != 0) mask |= Mod1Mask;
    if ((modifiers & kShiftKey) != 0) mask |= ShiftMask;
    if ((modifiers & kSuperKey) != 0) mask |= Mod4Mask;
    return mask;
}

// Caps Lock and Num Lock (Mod2) are states, not part of the combination: the grab holds every
// mix of them, or the shortcut would stop working while one is on.
constexpr std::array<unsigned int, 4> kLockMixes{0, LockMask, Mod2Mask, LockMask | Mod2Mask};

}  // namespace

X11KeyGrab::X11KeyGrab(const std::string& display_name, std::function<void(unsigned long)> on_press)
    : on_press_(std::move(on_press)), connection_(std::make_unique<X11Connection>(display_name)) {
    Display* display = connection_->get();
    if (display == nullptr) return;
    xwayland_ = is_xwayland(display);
    // Without detectable auto-repeat a held combination would reveal once per repeat.
    XkbSetDetectableAutoRepeat(display, True, nullptr);
    // The source keeps a bare pointer to this object, so the destructor must remove it before the
    // members go.
    watch_ = g_unix_fd_add(
        ConnectionNumber(display), G_IO_IN,
        [](int, GIOCondition, void* self) -> gboolean {
            static_cast<X11KeyGrab*>(self)->take_events();
            return G_SOURCE_CONTINUE;
        },
        this);
}

X11KeyGrab::~X11KeyGrab() {
    // The connection closes afterwards with its member, and the X server then drops the grabs it
    // still held.
    if (watch_ != 0) g_source_remove(watch_);
}

// Spelled out: Xlib defines Status as a macro.
Result<void> X11KeyGrab::hold(const std::optional<KeyCombination>& combination) {
    std::lock_guard lock(lock_);
    Display* display = connection_->get();
    if (!combination) {
        if (held_) grab(*held_, false);
        held_.reset();
        return {};
    }
    if (display == nullptr) return Error{"cannot open the display to hold the shortcut"};
    if (xwayland_) {
        return Error{
            "this Wayland session gives programs no keys of their own: bind the command \"ostavel\" to a "
            "shortcut in the desktop's keyboard settings; starting it again reveals the running dock"};
    }
    KeyCode keycode = XKeysymToKeycode(display, key_symbol(combination->key));
    if (keycode == 0) return Error{"the key " + combination->key + " is not on this keyboard"};
    Grab wanted{keycode, modifier_mask(combination->modifiers)};
    // Asking again for the combination already held sends nothing to the server.
    if (held_ == wanted) return {};

    connection_->sync_errors();  // forget errors of earlier requests
    grab(wanted, true);
    // XGrabKey only queues a request; a refusal shows up as BadAccess once the server has handled
    // it.
    if (connection_->sync_errors() == BadAccess) {
        grab(wanted, false);  // the lock mixes it did get
        connection_->sync_errors();
        return Error{"the shortcut is already taken by another program"};
    }
    // The old combination is let go only now, so a refused change leaves it working. This cannot
    // undo the new grab: the two differ in keycode or modifiers, and modifier_mask() never sets a
    // lock bit.
    if (held_) grab(*held_, false);
    held_ = wanted;
    // The releases above are merely queued; this sends them without waiting for an answer.
    XFlush(display);
    return {};
}

void X11KeyGrab::grab(const Grab& grab, bool take) {
    Display* display = connection_->get();
    Window root = DefaultRootWindow(display);
    // The server matches modifiers exactly, hence one grab for each lock mix. Ctrl+Alt is 4 | 8 =
    // 12, so the masks grabbed are 12, 14 (Caps Lock), 28 (Num Lock) and 30 (both).
    for (unsigned int locks : kLockMixes) {
        if (take) {
            XGrabKey(display, grab.keycode, grab.modifiers | locks, root, False, GrabModeAsync, GrabModeAsync);
        } else {
            XUngrabKey(display, grab.keycode, grab.modifiers | locks, root);
        }
    }
}

void X11KeyGrab::take_events() {
    std::vector<unsigned long> presses;
    {
        std::lock_guard lock(lock_);
        Display* display = connection_->get();
        // Empties the queue: events Xlib has already read no longer make the socket readable, so
        // any left here could wait until new data arrives.
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            bool key = event.type == KeyPress || event.type == KeyRelease;
            // Compared by keycode alone, because the modifiers may be let go before the key, and
            // its release must still clear down_.
            bool ours = key && held_ && static_cast<int>(event.xkey.keycode) == held_->keycode;
            // A held key sends press, press, press, release: only the first finds down_ false, so
            // one time is collected.
            if (event.type == KeyPress && ours && !down_) presses.push_back(event.xkey.time);
            if (ours) down_ = event.type == KeyPress;
        }
    }
    // Outside the lock: the press may change the settings, and with them the grab.
    for (unsigned long time : presses) on_press_(time);
}

}  // namespace ostavel
