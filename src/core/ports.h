#pragma once
// What the product's rules ask of the operating system, one small interface per facility. The
// platform adapters implement them; tests drive the rules through fakes.

#include "core/monitor_rect.h"
#include "core/result.h"
#include "core/scan_entry.h"
#include "core/steady_clock.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostavel {

struct RunningProcess {
    std::uint32_t pid = 0;
    std::optional<std::string> executable;  // full path; absent when it cannot be read as text
};

class ProcessList {
public:
    virtual ~ProcessList() = default;
    // A fresh snapshot of every running process.
    virtual Result<std::vector<RunningProcess>> snapshot() = 0;
    virtual std::uint32_t own_pid() = 0;
    // The path a running copy of `executable` is listed under: the same text on Windows; on
    // Linux with every link resolved, as programs are often started through one.
    virtual std::string running_path(const std::string& executable) { return executable; }
};

using WindowHandle = std::uint64_t;

struct TopLevelWindow {
    WindowHandle handle = 0;
    std::uint32_t owner_pid = 0;
    bool visible = false;
    bool has_title = false;
    bool minimised = false;
    // The names the desktop groups the window's program by (WM_CLASS on X11); none on Windows.
    std::vector<std::string> classes;
};

class WindowList {
public:
    virtual ~WindowList() = default;
    // Every top-level window, topmost first; what was found before a failure.
    virtual std::vector<TopLevelWindow> top_level_windows() = 0;
    // Restores a minimised window, shows it and asks for the foreground; a refusal is silent.
    virtual void bring_to_front(WindowHandle window) = 0;
};

class ShortcutReader {
public:
    virtual ~ShortcutReader() = default;
    // The program a shortcut file points to; nothing when it has no file-system target.
    virtual std::optional<std::string> resolve_shortcut(const std::string& shortcut) = 0;
    // The window classes the shortcut says its program's windows have, for programs that run
    // under another executable than the one it names (scripts, wrappers); none on Windows.
    virtual std::vector<std::string> window_classes(const std::string& /*shortcut*/) { return {}; }
};

class Starter {
public:
    virtual ~Starter() = default;
    // Starts the shortcut file itself through the desktop shell, `args` handed over unsplit. The
    // failure names the shell's refusal, as in "ShellExecute code 2".
    virtual Status start_shortcut(const std::string& shortcut, const std::optional<std::string>& args) = 0;
    // A new process of `program` with `words` as its arguments, in `working_folder` (ours when
    // absent); neither waited for nor tracked. The failure is the OS error text.
    virtual Status spawn(const std::string& program, const std::vector<std::string>& words,
                         const std::optional<std::string>& working_folder) = 0;
    // A folder window for a folder, the default handler for a file or a web address. The
    // failure is the OS error text.
    virtual Status open_with_shell(const std::string& path_or_address) = 0;
};

enum class KnownFolder { desktop, downloads, documents, pictures, music, videos };

class Places {
public:
    virtual ~Places() = default;
    // The folders holding installed-app shortcuts, the user's own first.
    virtual std::vector<std::string> app_shortcut_roots() = 0;
    // The drives or mounted volumes, in the system's order.
    virtual std::vector<ScanEntry> volumes() = 0;
    // The folder's path as the system reports it; nothing when it cannot be had as text.
    virtual std::optional<std::string> known_folder(KnownFolder folder) = 0;
};

struct ScreenPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// A window's outer rectangle in physical pixels.
struct WindowRect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;

    bool operator==(const WindowRect&) const = default;
};

class DockWindow {
public:
    virtual ~DockWindow() = default;
    virtual std::optional<WindowRect> outer_rect() = 0;
    // Size first, then position; a failure is ignored. Visibility and stacking stay as they are.
    virtual void place(const WindowRect& rect) = 0;
    // Visible above ordinary windows, without taking the focus from the user's application.
    virtual void show_topmost() = 0;
    virtual void hide() = 0;
};

class Desktop {
public:
    virtual ~Desktop() = default;
    virtual std::optional<ScreenPoint> cursor_position() = 0;
    // Every monitor in the system's order; nothing when the listing fails.
    virtual std::optional<std::vector<MonitorRect>> monitors() = 0;
    virtual std::optional<MonitorRect> primary_monitor() = 0;
    // The window labelled "main", or nothing before it exists (or after it is gone).
    virtual DockWindow* find_dock_window() = 0;
};

class EventSink {
public:
    virtual ~EventSink() = default;
    // Sends an event with a JSON payload to every listener of the page; a failure is ignored.
    virtual void emit(std::string_view event, std::string_view json_payload) = 0;
};

class AutostartFacility {
public:
    virtual ~AutostartFacility() = default;
    // Registered to start with the user's login, and not disabled by the user.
    virtual Result<bool> is_enabled() = 0;
    virtual Status enable() = 0;
    virtual Status disable() = 0;
};

class BlockingPool {
public:
    virtual ~BlockingPool() = default;
    // Runs `job` on a thread of the pool; the failure says why it could not be queued.
    virtual Status submit(std::function<void()> job) = 0;
};

class ExitRequest {
public:
    virtual ~ExitRequest() = default;
    // Asks the event loop to end the program with exit status 0.
    virtual void request_exit() = 0;
};

}  // namespace ostavel
