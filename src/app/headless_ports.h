#pragma once
// The desktop-host facilities for a run without a desktop host (ostavel-cmd): there is no dock
// window to place and no page to tell.

#include "core/dock/host_ports.h"

namespace ostavel {

// No cursor, no monitors and no dock window: the dock operations find nothing and do nothing.
class HeadlessDesktop : public Desktop {
public:
    std::optional<ScreenPoint> cursor_position() override { return std::nullopt; }
    std::optional<std::vector<MonitorRect>> monitors() override { return std::nullopt; }
    std::uint64_t monitor_changes() override { return 0; }
    std::optional<MonitorRect> primary_monitor() override { return std::nullopt; }
    DockWindow* find_dock_window() override { return nullptr; }
};

// No keys are held here: a dock started later takes the saved shortcut.
class NoShortcutGrab : public ShortcutGrab {
public:
    Status hold(const std::optional<KeyCombination>&) override { return {}; }
};

// No page listens.
class NoPage : public EventSink {
public:
    void emit(std::string_view, std::string_view) override {}
};

}  // namespace ostavel
