/*
 * Asks the X server where the pointer is on the default root window and whether a child window
 * lies under it there.
 */
#include "platform/linux/x11_pointer.h"

#include <X11/Xlib.h>

namespace ostavel {

std::optional<PointerPlace> pointer_place(Display* display) {
    Window root = 0;
    Window child = 0;
    int x = 0;
    int y = 0;
    int window_x = 0;
    int window_y = 0;
    unsigned buttons = 0;
    if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &x, &y, &window_x, &window_y, &buttons)) {
        return std::nullopt;
    }
    return PointerPlace{ScreenPoint{x, y}, child == None};
}

}  // namespace ostavel
