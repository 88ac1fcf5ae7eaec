#pragma once
// Stand-ins for the OS facilities whose adapters are not written yet, and for the dock window,
// which a run without a desktop host does not have. Each says plainly what it cannot do; the
// platform adapters replace them.

#include "core/ports.h"

namespace ostavel {

class UnavailableProcessList : public ProcessList {
public:
    Result<std::vector<RunningProcess>> snapshot() override;
    std::uint32_t own_pid() override { return 0; }
};

class UnavailableWindowList : public WindowList {
public:
    std::vector<TopLevelWindow> top_level_windows() override { return {}; }
    void bring_to_front(WindowHandle) override {}
};

class UnavailableShortcutReader : public ShortcutReader {
public:
    std::optional<std::string> resolve_shortcut(const std::string&) override { return std::nullopt; }
};

class UnavailableStarter : public Starter {
public:
    Status start_shortcut(const std::string& shortcut, const std::optional<std::string>& args) override;
    Status spawn(const std::string& program, const std::vector<std::string>& words,
                 const std::optional<std::string>& working_folder) override;
    Status open_with_shell(const std::string& path_or_address) override;
};

class UnavailablePlaces : public Places {
public:
    std::vector<std::string> app_shortcut_roots() override { return {}; }
    std::vector<ScanEntry> volumes() override { return {}; }
    std::optional<std::string> known_folder(KnownFolder) override { return std::nullopt; }
};

class UnavailableAutostart : public AutostartFacility {
public:
    Result<bool> is_enabled() override;
    Status enable() override;
    Status disable() override;
};

// No cursor, no monitors and no dock window: the dock operations find nothing and do nothing.
class HeadlessDesktop : public Desktop {
public:
    std::optional<ScreenPoint> cursor_position() override { return std::nullopt; }
    std::optional<std::vector<MonitorRect>> monitors() override { return std::nullopt; }
    std::optional<MonitorRect> primary_monitor() override { return std::nullopt; }
    DockWindow* find_dock_window() override { return nullptr; }
};

// No page listens.
class NoPage : public EventSink {
public:
    void emit(std::string_view, std::string_view) override {}
};

}  // namespace ostavel
