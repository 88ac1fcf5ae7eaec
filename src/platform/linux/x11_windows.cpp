/*
 * Lists the desktop's windows with their owner, state, title and classes, and activates one on
 * request. Each call opens its own X connection and interns its atoms before anything else, since
 * every property read is keyed by them. The listing walks the stacking order from the top and
 * falls back to the X server's own records where a window lacks a property. Activation goes
 * through the window manager when that announces support, and otherwise acts on the window
 * directly.
 */
#include "platform/linux/x11_windows.h"

#include "platform/linux/x11_connection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XRes.h>

#include <unistd.h>
#include <algorithm>
#include <array>

namespace ostavel {
namespace {

// The enumerators index both kAtomNames and Atoms::values, so their order must match the names
// below; kAtomCount stays last because it sizes both arrays.
enum AtomIndex { kStacking, kWmPid, kNetName, kUtf8, kWmState, kNetState, kHidden, kActive, kSupported, kAtomCount };

constexpr std::array<const char*, kAtomCount> kAtomNames{
    "_NET_CLIENT_LIST_STACKING", "_NET_WM_PID",        "_NET_WM_NAME",   "UTF8_STRING", "WM_STATE", "_NET_WM_STATE",
    "_NET_WM_STATE_HIDDEN",      "_NET_ACTIVE_WINDOW", "_NET_SUPPORTED",
};

struct Atoms {
    explicit Atoms(Display* display) {
        // With only_if_exists False the server creates the atoms it lacks, so a name nobody has
        // used yet still gets a valid atom, and reading its property simply finds nothing.
        XInternAtoms(display, const_cast<char**>(kAtomNames.data()), kAtomCount, False, values.data());
    }
    Atom operator[](AtomIndex index) const { return values[index]; }
    std::array<Atom, kAtomCount> values{};
};

bool has_text(Display* display, Window window, Atom name, Atom type) {
    XProperty property = read_property(display, window, name, type);
    // Format 8 means the property holds bytes, as text does; an empty title counts as no title.
    return property.format == 8 && property.count > 0;
}

// WM_CLASS: the instance name and the class name.
std::vector<std::string> window_classes(Display* display, Window window) {
    XClassHint hint{};
    if (XGetClassHint(display, window, &hint) == 0) return {};
    std::vector<std::string> classes;
    for (char* name : {hint.res_name, hint.res_class}) {
        if (name != nullptr && name[0] != '\0') classes.emplace_back(name);
        // Xlib allocated both strings, so each is freed here, including an empty one that was not
        // kept.
        if (name != nullptr) XFree(name);
    }
    return classes;
}

// The X-Resource extension knows which process each client is, even when the client did not
// say so with _NET_WM_PID (xmessage, many older programs).
std::uint32_t client_pid(Display* display, Window window) {
    XResClientIdSpec query{window, XRES_CLIENT_ID_PID_MASK};
    long count = 0;
    XResClientIdValue* ids = nullptr;
    if (XResQueryClientIds(display, 1, &query, &count, &ids) != Success) return 0;
    std::uint32_t pid = 0;
    // Entries of another id type are skipped; with no PID entry the result stays 0, which means
    // unknown.
    for (long i = 0; i < count; ++i) {
        if (XResGetClientIdType(&ids[i]) == XRES_CLIENT_ID_PID)
            pid = static_cast<std::uint32_t>(XResGetClientPid(&ids[i]));
    }
    XResClientIdsDestroy(count, ids);
    return pid;
}

// Topmost first: the window manager's stacking list, else the root's children.
std::vector<Window> stacking_order(Display* display, const Atoms& atoms) {
    Window root = DefaultRootWindow(display);
    std::vector<unsigned long> managed = long_items(display, root, atoms[kStacking], XA_WINDOW);
    std::vector<Window> windows(managed.begin(), managed.end());
    // An empty list is treated like a missing one. The root's children can include menus and
    // tooltips, which top_level_windows later marks as not visible by their override-redirect
    // flag.
    if (windows.empty()) {
        Window parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, root, &root, &parent, &children, &count) != 0 && children != nullptr) {
            windows.assign(children, children + count);
            XFree(children);
        }
    }
    // The window manager's list and XQueryTree both run from bottom to top, so one reversal serves
    // either source: {10, 20, 30} becomes {30, 20, 10}.
    std::reverse(windows.begin(), windows.end());
    return windows;
}

bool window_manager_activates(Display* display, const Atoms& atoms) {
    auto supported = long_items(display, DefaultRootWindow(display), atoms[kSupported], XA_ATOM);
    return std::find(supported.begin(), supported.end(), atoms[kActive]) != supported.end();
}

// The first item of WM_STATE, as the ICCCM numbers it; other values, such as 0 for withdrawn,
// count as not visible.
constexpr unsigned long kNormalState = 1;
constexpr unsigned long kIconicState = 3;

}  // namespace

std::vector<TopLevelWindow> X11WindowList::top_level_windows() {
    X11Connection connection(display_name_);
    Display* display = connection.get();
    if (display == nullptr) return {};
    Atoms atoms(display);
    int event_base = 0;
    int error_base = 0;
    bool has_xres = XResQueryExtension(display, &event_base, &error_base) != 0;
    auto own_pid = static_cast<std::uint32_t>(::getpid());

    std::vector<TopLevelWindow> windows;
    for (Window window : stacking_order(display, atoms)) {
        TopLevelWindow found;
        found.handle = window;
        auto pid = long_items(display, window, atoms[kWmPid], XA_CARDINAL);
        found.owner_pid = !pid.empty() ? static_cast<std::uint32_t>(pid.front())
                          : has_xres   ? client_pid(display, window)
                                       : 0;
        // A process id is never 0, so a window whose owner stayed unknown is kept in the list.
        if (found.owner_pid == own_pid) continue;

        auto wm_state = long_items(display, window, atoms[kWmState], atoms[kWmState]);
        if (!wm_state.empty()) {
            found.visible = wm_state.front() == kNormalState || wm_state.front() == kIconicState;
        } else {
            // The fallback is chosen per window, so it also applies under a window manager to
            // windows that it gave no WM_STATE. IsViewable needs all ancestors mapped too.
            XWindowAttributes attributes{};
            found.visible = XGetWindowAttributes(display, window, &attributes) != 0 &&
                            attributes.map_state == IsViewable && attributes.override_redirect == False;
        }
        auto net_state = long_items(display, window, atoms[kNetState], XA_ATOM);
        // Either sign is enough: state 3 gives both visible and minimised, and so does state 1
        // together with _NET_WM_STATE_HIDDEN.
        found.minimised = (!wm_state.empty() && wm_state.front() == kIconicState) ||
                          std::find(net_state.begin(), net_state.end(), atoms[kHidden]) != net_state.end();
        found.has_title = has_text(display, window, atoms[kNetName], atoms[kUtf8]) ||
                          has_text(display, window, XA_WM_NAME, AnyPropertyType);
        found.classes = window_classes(display, window);
        windows.push_back(found);
    }
    return windows;
}

void X11WindowList::bring_to_front(WindowHandle handle) {
    X11Connection connection(display_name_);
    Display* display = connection.get();
    if (display == nullptr) return;
    Atoms atoms(display);
    auto window = static_cast<Window>(handle);
    if (window_manager_activates(display, atoms)) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = atoms[kActive];
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2;  // source: a pager, which window managers obey without a focus-stealing check
        event.xclient.data.l[1] = CurrentTime;
        // The event goes to the root window, while its window field names the target. The
        // substructure masks deliver it to the window manager, which selects those events on the
        // root.
        XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &event);
    } else {
        // Mapping comes first because the X server refuses focus to a window that is not viewable.
        XMapRaised(display, window);
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
    }
    // Waits until the server has processed the requests, so that none is still buffered when the
    // connection goes out of scope.
    XSync(display, False);
}

}  // namespace ostavel
