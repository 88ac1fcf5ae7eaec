#pragma once
// What the product's rules ask of the operating system, one small interface per facility. Each
// platform's adapters (src/platform/<os>/) implement them; tests drive the rules through fakes.

#include "core/discovery/scan_entry.h"
#include "core/pins/app_shortcut.h"
#include "core/pins/shortcut_traits.h"
#include "text/result.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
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
    // Everything the apps scan needs of a shortcut, from one reading of it. Where a shortcut
    // says no more than its target (Windows), the command is that program alone.
    virtual AppShortcut read_app_shortcut(const std::string& shortcut) {
        AppShortcut read;
        read.program = resolve_shortcut(shortcut);
        if (read.program) read.command = {*read.program};
        return read;
    }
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

class AutostartFacility {
public:
    virtual ~AutostartFacility() = default;
    // Registered to start with the user's login, and not disabled by the user.
    virtual Result<bool> is_enabled() = 0;
    virtual Status enable() = 0;
    virtual Status disable() = 0;
};

class FileLock {
public:
    virtual ~FileLock() = default;
};

// The data folder and the files in it.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    // The per-user data folder, created (with its parents) when possible; a failure to create
    // it is left for the next write to report.
    virtual std::filesystem::path data_folder() = 0;
    // Replaces `target` so that a reader finds the old contents or the new ones whole: a
    // temporary file beside it, written, flushed and renamed over it.
    virtual Status replace_file(const std::filesystem::path& target, std::string_view bytes) = 0;
    // Copies `from` to `to`, never over an existing file: false when `to` exists already.
    virtual Result<bool> copy_to_new_file(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Whether the path's metadata can be read; the failure is the OS error text.
    virtual Status check_reachable(const std::filesystem::path& path) = 0;
    // Holds off every other process's read-change-write of `target` (and this process's other
    // threads) until the lock is released. A lock held elsewhere is waited for while other
    // changes of `target` come through, and a few seconds beyond the last (wait_for_lock); every
    // failure names the lock file.
    virtual Result<std::unique_ptr<FileLock>> lock_for_change(const std::filesystem::path& target) = 0;
};

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Fills `out` from the operating system's cryptographic random generator.
    virtual Status fill(std::span<std::uint8_t> out) = 0;
};

// Every OS facility a program of ours runs the commands with.
struct OsPorts {
    ProcessList& processes;
    WindowList& windows;
    ShortcutReader& shortcuts;
    Starter& starter;
    Places& places;
    AutostartFacility& autostart;
    FileSystem& files;
    RandomSource& random;
    // What else than ".exe" and ".lnk" makes an app on this desktop.
    const ShortcutTraits& shortcut_traits;
};

}  // namespace ostavel
