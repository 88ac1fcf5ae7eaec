#pragma once
// The top-level windows in Z order (EnumWindows) and bringing one to the front.

#include "core/os_ports.h"

namespace ostavel {

class TopLevelWindows final : public WindowList {
public:
    // A cloaked window (another virtual desktop, a suspended Store app) is not visible.
    std::vector<TopLevelWindow> top_level_windows() override;
    // Restored when minimised, else shown; then the foreground is asked for with this thread's
    // input attached to the foreground window's thread, which Windows requires of a program that
    // is not in the foreground itself. The attachment is always undone. Showing and raising are
    // only posted, and a foreground program that does not answer is not attached to, so a hung
    // program does not hold up the caller.
    void bring_to_front(WindowHandle window) override;
};

}  // namespace ostavel
