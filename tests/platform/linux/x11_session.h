#pragma once
// The virtual display the x11 test fixture started (x11_session.sh), and a few questions the
// tests ask the X server directly rather than through the code under test.

#include "temp_folder.h"
#include "x11_managed.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace ostavel::testing {

// Makes the fixture's display this process's DISPLAY, for it and its children.
inline void use_test_display() {
    const char* session = std::getenv("OSTAVEL_X11_SESSION");
    ASSERT_NE(session, nullptr) << "run through ctest, which starts the display";
    std::string display = read_file(std::filesystem::path(session) / "display");
    while (!display.empty() && std::isspace(static_cast<unsigned char>(display.back()))) display.pop_back();
    ASSERT_FALSE(display.empty()) << "the x11 fixture did not start";
    setenv("DISPLAY", display.c_str(), 1);
}

inline std::vector<unsigned long> window_ids(const std::string& line) {
    std::istringstream words(line);
    std::vector<unsigned long> ids;
    for (unsigned long id = 0; words >> id;) ids.push_back(id);
    return ids;
}

// Whether `condition` holds within five seconds.
inline bool eventually(const std::function<bool()>& condition) {
    for (int tries = 0; tries < 500; ++tries) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}

// The window the window manager says is active.
inline unsigned long active_window() {
    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display) return 0;
    Atom active = XInternAtom(display.get(), "_NET_ACTIVE_WINDOW", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display.get(), DefaultRootWindow(display.get()), active, 0, 1, False, XA_WINDOW, &type, &format,
                       &count, &remaining, &data);
    unsigned long window = count == 1 ? *reinterpret_cast<unsigned long*>(data) : 0;
    if (data != nullptr) XFree(data);
    return window;
}

}  // namespace ostavel::testing
