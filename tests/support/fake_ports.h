/*
 * Lets tests run the dock and command rules against arranged answers. A test sets public fields
 * for what a port should report, or an optional error text to make it fail, and afterwards reads
 * the counters and recorded calls. FakeOs gathers the ports for the command layer, while FakeDock
 * wires a DockController to a fake desktop, window and event sink. Where a fake has a mutex, its
 * methods lock it, but public fields are not guarded by themselves: a test that touches them while
 * another thread runs has to take the mutex first.
 */
#pragma once
// Small stand-ins for the operating system: each holds what the test arranges and records what
// the rules asked of it.

#include "core/blocking_pool.h"
#include "core/dock/dock_controller.h"
#include "core/dock/host_ports.h"
#include "core/os_ports.h"
#include "plain_file_system.h"

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace ostavel::testing {

// Time moves only through advance(), so a test decides exactly when a deadline passes. The mutex
// lets one thread advance the clock while another reads it.
class FakeClock : public SteadyClock {
public:
    SteadyInstant now() override {
        std::lock_guard lock(mutex_);
        return now_;
    }
    void advance(std::chrono::milliseconds by) {
        std::lock_guard lock(mutex_);
        now_ += by;
    }

private:
    std::mutex mutex_;
    // Starting an hour past the clock's zero leaves room to subtract an interval from now()
    // without going below it.
    SteadyInstant now_ = SteadyInstant{} + std::chrono::hours(1);
};

class FakeProcessList : public ProcessList {
public:
    Result<std::vector<RunningProcess>> snapshot() override {
        // Counted before the failure is thrown, so broken snapshots are in the count too.
        ++snapshots;
        if (failure) throw std::runtime_error(*failure);
        return processes;
    }
    std::uint32_t own_pid() override { return own; }

    std::vector<RunningProcess> processes;
    std::uint32_t own = 1;
    std::optional<std::string> failure;  // thrown, as a breakdown of the task would be
    int snapshots = 0;
};

class FakeWindowList : public WindowList {
public:
    std::vector<TopLevelWindow> top_level_windows() override { return windows; }
    // Records the request but leaves the windows list and its order as they were.
    void bring_to_front(WindowHandle window) override { brought.push_back(window); }

    std::vector<TopLevelWindow> windows;
    std::vector<WindowHandle> brought;
};

class FakeShortcutReader : public ShortcutReader {
public:
    std::optional<std::string> resolve_shortcut(const std::string& shortcut) override {
        auto it = targets.find(shortcut);
        return it == targets.end() ? std::nullopt : std::optional<std::string>(it->second);
    }

    AppShortcut read_app_shortcut(const std::string& shortcut) override {
        auto it = app_shortcuts.find(shortcut);
        // A shortcut with no entry here gets the base class's reading, so a test that fills only
        // targets still exercises that default.
        return it == app_shortcuts.end() ? ShortcutReader::read_app_shortcut(shortcut) : it->second;
    }

    std::map<std::string, std::string> targets;        // shortcut path to the program it points to
    std::map<std::string, AppShortcut> app_shortcuts;  // what a shortcut that says more than its target says
};

class FakeStarter : public Starter {
public:
    // One record type for all three ways of starting, so a test can check their order across one
    // list. Parts that a way does not use stay empty, and the defaulted comparison checks a whole
    // record at once.
    struct Start {
        std::string how;  // "shortcut", "spawn" or "shell"
        std::string target;
        std::optional<std::string> args;
        std::vector<std::string> words;
        std::optional<std::string> folder;

        bool operator==(const Start&) const = default;
    };

    Status start_shortcut(const std::string& shortcut, const std::optional<std::string>& args) override {
        // Recorded before the arranged failure is returned, here and in the two methods below, so
        // refused starts appear in the list as well.
        starts.push_back({"shortcut", shortcut, args, {}, {}});
        return failure_of(shortcut_refusal);
    }
    Status spawn(const std::string& program, const std::vector<std::string>& words,
                 const std::optional<std::string>& working_folder) override {
        starts.push_back({"spawn", program, {}, words, working_folder});
        return failure_of(spawn_error);
    }
    Status open_with_shell(const std::string& path_or_address) override {
        starts.push_back({"shell", path_or_address, {}, {}, {}});
        return failure_of(shell_error);
    }

    std::vector<Start> starts;
    std::optional<std::string> shortcut_refusal;
    std::optional<std::string> spawn_error;
    std::optional<std::string> shell_error;

private:
    // No text gives a default Status, which means success; a text becomes the Error.
    static Status failure_of(const std::optional<std::string>& error) {
        return error ? Status(Error{*error}) : Status();
    }
};

class FakePlaces : public Places {
public:
    std::vector<std::string> app_shortcut_roots() override {
        // Only this question breaks down; volumes() and known_folder() still answer when failure
        // is set.
        if (failure) throw std::runtime_error(*failure);
        return roots;
    }
    std::vector<ScanEntry> volumes() override { return drives; }
    std::optional<std::string> known_folder(KnownFolder folder) override {
        auto it = folders.find(folder);
        return it == folders.end() ? std::nullopt : std::optional<std::string>(it->second);
    }

    std::vector<std::string> roots;
    std::vector<ScanEntry> drives;
    std::map<KnownFolder, std::string> folders;
    std::optional<std::string> failure;  // thrown, as a breakdown of the task would be
};

// Thread-safe: the edge watcher's loop reads it from its own thread.
class FakeDockWindow : public DockWindow {
public:
    std::optional<WindowRect> outer_rect() override {
        std::lock_guard lock(mutex);
        return rect;
    }
    void place(const WindowRect& to) override {
        std::lock_guard lock(mutex);
        // The list keeps every move and rect the latest one, so the next outer_rect() reports the
        // new place, as a real window would.
        placed.push_back(to);
        rect = to;
    }
    void show_topmost() override {
        std::lock_guard lock(mutex);
        // Counts the call even if the window is already visible, so a test can tell a repeated
        // show from a single one.
        ++shows;
        visible = true;
    }
    void hide() override {
        std::lock_guard lock(mutex);
        ++hides;
        visible = false;
    }

    std::mutex mutex;
    std::optional<WindowRect> rect;
    std::vector<WindowRect> placed;
    int shows = 0;
    int hides = 0;
    bool visible = false;
};

class FakeDesktop : public Desktop {
public:
    std::optional<ScreenPoint> cursor_position() override {
        std::lock_guard lock(mutex);
        // Counted before the arranged failure is thrown, so cursor_read_count() also grows on
        // reads that break.
        ++cursor_reads;
        if (tick_failure) throw std::runtime_error("cursor query broke");
        return cursor;
    }
    std::optional<std::vector<MonitorRect>> monitors() override {
        std::lock_guard lock(mutex);
        ++monitor_reads;
        return monitor_list;
    }
    // Grows only through change_monitors(); assigning monitor_list directly swaps the list without
    // announcing a change.
    std::uint64_t monitor_changes() override {
        std::lock_guard lock(mutex);
        return monitor_change_count;
    }
    std::optional<MonitorRect> primary_monitor() override {
        std::lock_guard lock(mutex);
        return primary;
    }
    DockWindow* find_dock_window() override {
        std::lock_guard lock(mutex);
        return window;
    }
    void move_cursor(std::int32_t x, std::int32_t y) {
        std::lock_guard lock(mutex);
        cursor = ScreenPoint{x, y};
    }
    int cursor_read_count() {
        std::lock_guard lock(mutex);
        return cursor_reads;
    }
    // A display change: the new list, and the desktop says it heard of one.
    void change_monitors(std::optional<std::vector<MonitorRect>> list) {
        std::lock_guard lock(mutex);
        // The primary monitor stays as it was; a test that wants it to follow the new list has to
        // set it as well.
        monitor_list = std::move(list);
        ++monitor_change_count;
    }

    std::mutex mutex;
    // With x = 0 the cursor starts on the left edge of the default monitor below.
    std::optional<ScreenPoint> cursor = ScreenPoint{0, 500};
    std::optional<std::vector<MonitorRect>> monitor_list = std::vector<MonitorRect>{{0, 0, 1920, 1080, 1.0}};
    std::optional<MonitorRect> primary = MonitorRect{0, 0, 1920, 1080, 1.0};
    // Borrowed, not owned: whoever sets it keeps the window alive for as long as the desktop may
    // hand it out.
    DockWindow* window = nullptr;
    bool tick_failure = false;
    int cursor_reads = 0;
    int monitor_reads = 0;
    std::uint64_t monitor_change_count = 0;
};

// A desktop's key grabs: what is held, and combinations other programs hold already.
class FakeShortcutGrab : public ShortcutGrab {
public:
    Status hold(const std::optional<KeyCombination>& combination) override {
        std::lock_guard lock(mutex);
        ++asked;
        // A refusal returns before held is changed, so the earlier combination stays held. An
        // empty request skips this check and releases whatever was held; asked counts both kinds.
        if (combination && std::find(taken.begin(), taken.end(), *combination) != taken.end()) {
            return Error{"taken by another program"};
        }
        held = combination;
        return {};
    }

    std::mutex mutex;
    std::optional<KeyCombination> held;
    std::vector<KeyCombination> taken;
    int asked = 0;
};

class FakeEvents : public EventSink {
public:
    void emit(std::string_view event, std::string_view json_payload) override {
        std::lock_guard lock(mutex);
        // Both views are copied into strings, since their text need not outlive the call.
        sent.emplace_back(event, json_payload);
    }
    std::vector<std::pair<std::string, std::string>> take() {
        std::lock_guard lock(mutex);
        // Hands the list over and leaves an empty one under the same lock, so each call returns
        // just the events sent since the one before and none is lost between the two steps.
        return std::exchange(sent, {});
    }

    std::mutex mutex;
    std::vector<std::pair<std::string, std::string>> sent;
};

class FakeAutostart : public AutostartFacility {
public:
    Result<bool> is_enabled() override {
        calls.push_back("is_enabled");
        // question_error affects only this question, change_error only enable() and disable(). A
        // failed change leaves registered as it was, though the call is still logged.
        if (question_error) return Error{*question_error};
        return registered;
    }
    Status enable() override {
        calls.push_back("enable");
        if (change_error) return Error{*change_error};
        registered = true;
        return {};
    }
    Status disable() override {
        calls.push_back("disable");
        if (change_error) return Error{*change_error};
        registered = false;
        return {};
    }

    bool registered = false;
    std::optional<std::string> question_error;
    std::optional<std::string> change_error;
    std::vector<std::string> calls;
};

// The operating system as the command layer sees it, all fakes but the data files, which each
// test picks for itself.
struct FakeOs {
    OsPorts ports(FileSystem& files, const ShortcutTraits& traits) {
        // The ports are passed by position, so their order here has to match what OsPorts expects.
        return {processes, windows, shortcuts, starter, places, autostart, files, random, traits};
    }

    FakeProcessList processes;
    FakeWindowList windows;
    FakeShortcutReader shortcuts;
    FakeStarter starter;
    FakePlaces places;
    FakeAutostart autostart;
    // Unlike its neighbours this draws from std::random_device, so a test cannot count on
    // particular bytes.
    DeviceRandom random;
};

// Runs each job at once on the calling thread, or refuses it.
class InlinePool : public BlockingPool {
public:
    // An accepted job has finished when this returns, so tests need no waiting. It also means that
    // an exception from the job reaches the caller, and that a job must not take a plain mutex the
    // caller still holds. A refused job is dropped without being run.
    Status submit(std::function<void()> job) override {
        if (refusal) return Error{*refusal};
        job();
        return {};
    }

    std::optional<std::string> refusal;
};

class FakeExit : public ExitRequest {
public:
    void request_exit() override { ++requests; }

    int requests = 0;
};

// A dock over a fake desktop that has its window, with settings of its own or the given ones.
struct FakeDock {
    // own_settings is not built yet when it is passed on, but only a reference to it is bound
    // here. The other constructor builds it first, before dock receives it.
    FakeDock() : FakeDock(own_settings) {}
    explicit FakeDock(LiveSettings& live) : settings(live), dock(desktop, events, live) { desktop.window = &window; }

    void edit_settings(const std::function<void(Settings&)>& edit) {
        Settings changed = settings.get();
        // The edit works on a copy, which is handed back whole only after the edit has returned.
        edit(changed);
        settings.exchange(changed);
    }

    // The order of these members matters: dock is built from desktop, events and the settings, so
    // it comes last and is destroyed first, while they still exist. Settings given from outside
    // have to outlive this object.
    LiveSettings own_settings;
    LiveSettings& settings;
    FakeDockWindow window;
    FakeDesktop desktop;
    FakeEvents events;
    DockController dock;
};

}  // namespace ostavel::testing
