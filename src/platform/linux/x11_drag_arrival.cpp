#include "platform/linux/x11_drag_arrival.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace ostavel {
namespace {

// The oldest drag protocol version that sends the source's window in every message.
constexpr long kDragProtocolVersion = 5;

void answer(Display* display, const XClientMessageEvent& to, Atom type, long flags) {
    XEvent reply{};
    reply.xclient.type = ClientMessage;
    reply.xclient.display = display;
    reply.xclient.window = static_cast<Window>(to.data.l[0]);
    reply.xclient.message_type = type;
    reply.xclient.format = 32;
    reply.xclient.data.l[0] = static_cast<long>(to.window);
    reply.xclient.data.l[1] = flags;
    XSendEvent(display, reply.xclient.window, False, NoEventMask, &reply);
}

}  // namespace

DragArrival::DragArrival(Display* display)
    : display_(display),
      aware_(XInternAtom(display, "XdndAware", False)),
      position_(XInternAtom(display, "XdndPosition", False)),
      status_(XInternAtom(display, "XdndStatus", False)),
      drop_(XInternAtom(display, "XdndDrop", False)),
      finished_(XInternAtom(display, "XdndFinished", False)) {}

void DragArrival::listen_on(unsigned long window) const {
    long version = kDragProtocolVersion;
    XChangeProperty(display_, window, aware_, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&version),
                    1);
}

bool DragArrival::arrived(const XEvent& event) const {
    if (event.type != ClientMessage) return false;
    const XClientMessageEvent& message = event.xclient;
    if (message.message_type == position_) {
        // Declined, with an empty rectangle: the source keeps telling where the drag goes.
        constexpr long kWantsPositions = 2;
        answer(display_, message, status_, kWantsPositions);
        return true;
    }
    // A source that drops here anyway must hear that nothing was taken, or it waits for us.
    if (message.message_type == drop_) answer(display_, message, finished_, 0);
    return false;
}

}  // namespace ostavel
