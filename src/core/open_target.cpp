/*
 * Passes start and open requests to the Starter and wraps its failures in a text that names the
 * target. Shortcuts keep their argument text whole, while executables get it split into words
 * together with a working folder derived from the target's path.
 */
#include "core/open_target.h"

#include "core/split_args.h"
#include "core/target_path.h"

namespace ostavel {
namespace {

// The target without its last component; a root keeps its separator ("C:\\", "/"), since "C:"
// alone would mean the current folder of drive C.
std::optional<std::string> parent_folder(const std::string& target) {
    // Either separator counts: "C:\Tools\a.exe" gives "C:\Tools", "C:\a.exe" gives "C:\", "/a"
    // gives "/", and a bare "a.exe" gives nothing.
    auto last = target.find_last_of("/\\");
    if (last == std::string::npos) return std::nullopt;
    std::string parent = target.substr(0, last);
    bool is_root = parent.empty() || (parent.size() == 2 && parent[1] == ':');
    return is_root ? target.substr(0, last + 1) : parent;
}

}  // namespace

Status launch_shortcut(Starter& starter, const std::string& target, const std::optional<std::string>& args) {
    Status started = starter.start_shortcut(target, args);
    if (started.ok()) return {};
    return Error{"Could not open " + target + " (" + started.error() + ")"};
}

Status spawn_executable(Starter& starter, const std::string& target, const std::optional<std::string>& args) {
    std::vector<std::string> words = args ? split_args(*args) : std::vector<std::string>{};
    // Without a parent folder the new process works in our own current folder.
    Status spawned = starter.spawn(target, words, parent_folder(target));
    if (spawned.ok()) return {};
    return Error{"Could not launch " + target + ": " + spawned.error()};
}

LaunchOutcome open_pin_target(Starter& starter, FileSystem& files, const std::string& target) {
    // Checked first so that a missing target is reported with the system's error text and never
    // reaches the shell.
    if (Status reachable = files.check_reachable(path_from_text(target)); !reachable.ok()) {
        return {"opened", "Could not open " + target + ": " + reachable.error()};
    }
    if (Status opened = starter.open_with_shell(target); !opened.ok()) {
        return {"opened", "Could not open " + target + ": " + opened.error()};
    }
    return {"opened", std::nullopt};
}

}  // namespace ostavel
