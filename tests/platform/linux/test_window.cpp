// Test helper: opens top-level windows as a real program would, prints their ids on one line
// once the window manager has taken them in, and stays until its standard input closes.
//
//   test_window [--no-pid] [--class=NAME] titled:NAME | untitled | minimised:NAME | fullscreen:NAME ...
//
// --no-pid leaves out _NET_WM_PID, as xmessage and older programs do; --class sets WM_CLASS.

#include "x11_managed.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 2;
    Atom net_wm_pid = XInternAtom(display, "_NET_WM_PID", False);
    Atom net_wm_name = XInternAtom(display, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    // Without a window manager a mapped window is shown at once; with one, it is shown once
    // the manager has taken it in.
    Atom wm_check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, DefaultRootWindow(display), wm_check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                       &remaining, &data);
    if (data != nullptr) XFree(data);
    bool managed_desktop = count > 0;

    bool announce_pid = true;
    std::string window_class;
    std::vector<Window> windows;
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        if (word == "--no-pid") {
            announce_pid = false;
            continue;
        }
        if (word.starts_with("--class=")) {
            window_class = word.substr(8);
            continue;
        }
        Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 100, 100, 300, 200, 0, 0, 0xffffff);
        auto colon = word.find(':');
        if (colon != std::string::npos) {
            std::string title = word.substr(colon + 1);
            XStoreName(display, window, title.c_str());
            XChangeProperty(display, window, net_wm_name, utf8, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
        }
        if (announce_pid) {
            long pid = getpid();
            XChangeProperty(display, window, net_wm_pid, XA_CARDINAL, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(&pid), 1);
        }
        if (!window_class.empty()) {
            XClassHint hint{window_class.data(), window_class.data()};
            XSetClassHint(display, window, &hint);
        }
        if (word.starts_with("minimised")) {
            XWMHints hints{};
            hints.flags = StateHint;
            hints.initial_state = IconicState;
            XSetWMHints(display, window, &hints);
        }
        if (word.starts_with("fullscreen")) {
            // Asked for before mapping, as a game or a slideshow asks for it.
            Atom state = XInternAtom(display, "_NET_WM_STATE", False);
            Atom full_screen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
            XChangeProperty(display, window, state, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(&full_screen), 1);
        }
        XMapWindow(display, window);
        XSync(display, False);
        windows.push_back(window);
        // One at a time, so that the stacking order is the order of the arguments.
        for (int tries = 0; managed_desktop && tries < 500 && !ostavel::testing::is_managed(display, window); ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    for (Window window : windows) std::printf("%lu ", window);
    std::printf("\n");
    std::fflush(stdout);

    char ignored[64];
    while (read(STDIN_FILENO, ignored, sizeof ignored) > 0) {
    }
    XCloseDisplay(display);
    return 0;
}
