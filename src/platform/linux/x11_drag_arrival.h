#pragma once
// A drag from another program (a file from the file manager) that reaches an edge band. While a
// drag runs, its source holds the pointer, so the X server tells no other window that the
// pointer entered it: an edge band would never see the drag arrive and the dock could not be
// revealed to take the drop. A band that says it takes drops (XdndAware) is told instead, by the
// source itself, whenever the drag moves over it. The band declines every drop: the dock revealed
// under the pointer is what takes it.

struct _XDisplay;
union _XEvent;

namespace ostavel {

class DragArrival {
public:
    explicit DragArrival(_XDisplay* display);

    // Lets drag sources tell `window` when a drag is over it.
    void listen_on(unsigned long window) const;

    // True when `event` says a drag is over one of our windows. Answers the source as the drag
    // protocol asks (no drop here), so that it neither waits nor thinks the drop was taken.
    bool arrived(const _XEvent& event) const;

private:
    _XDisplay* display_;
    unsigned long aware_;
    unsigned long position_;
    unsigned long status_;
    unsigned long drop_;
    unsigned long finished_;
};

}  // namespace ostavel
