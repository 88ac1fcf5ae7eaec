#pragma once
// Whether a full-screen program holds a monitor on Windows: the shell's own notion (a busy
// full-screen program, a Direct3D game, presentation mode), or a foreground window covering the
// monitor that is not the desktop or the shell.

#include "core/dock/host_ports.h"

namespace ostavel {

class Win32FullScreen final : public FullScreenCheck {
public:
    bool full_screen_on(const MonitorRect& monitor) override;
};

}  // namespace ostavel
