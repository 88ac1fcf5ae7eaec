/*
 * Starts or opens what a pin points at through the Starter, and renders the outcome for the page.
 * A failure on a pin becomes a sentence with the target and the reason, while a web address passes
 * the starter's status on unchanged. Opening a pin target returns an outcome instead of a status,
 * so its action reads "opened" even when the error is set.
 */
#include "core/launching/open_target.h"

#include "core/launching/split_args.h"
#include "core/pins/target_path.h"
#include "text/json_text.h"
#include "text/unicode.h"

namespace ostavel {
namespace {

// The target without its last component; a root keeps its separator ("C:\\", "/"), since "C:"
// alone would mean the current folder of drive C.
std::optional<std::string> parent_folder(const std::string& target) {
    // Either separator counts: "C:\apps\a.exe" gives "C:\apps", "C:\a.exe" gives "C:\" and "/a"
    // gives "/". A bare name has no folder to give.
    auto last = target.find_last_of("/\\");
    if (last == std::string::npos) return std::nullopt;
    std::string parent = target.substr(0, last);
    bool is_root = parent.empty() || (parent.size() == 2 && parent[1] == ':');
    return is_root ? target.substr(0, last + 1) : parent;
}

}  // namespace

std::string render_launch_outcome(const LaunchOutcome& outcome) {
    std::vector<std::pair<std::string_view, std::string>> members{{"action", json_quote(outcome.action)}};
    if (outcome.error) members.emplace_back("error", json_quote(*outcome.error));
    return json_object(members, JsonStyle::compact);
}

Status launch_shortcut(Starter& starter, const std::string& target, const std::optional<std::string>& args) {
    Status started = starter.start_shortcut(target, args);
    if (started.ok()) return {};
    return Error{"Could not open " + target + " (" + started.error() + ")"};
}

Status spawn_executable(Starter& starter, const std::string& target, const std::optional<std::string>& args) {
    // A shortcut takes its argument text whole, but a program gets separate words. Its parent
    // folder goes along as the third argument, or nothing when the target is a bare name.
    std::vector<std::string> words = args ? split_args(*args) : std::vector<std::string>{};
    Status spawned = starter.spawn(target, words, parent_folder(target));
    if (spawned.ok()) return {};
    return Error{"Could not launch " + target + ": " + spawned.error()};
}

LaunchOutcome open_pin_target(Starter& starter, FileSystem& files, const std::string& target) {
    // Tested first, so an unreachable target is reported with its own reason and the shell is not
    // asked at all.
    if (Status reachable = files.check_reachable(path_from_text(target)); !reachable.ok()) {
        return {"opened", "Could not open " + target + ": " + reachable.error()};
    }
    if (Status opened = starter.open_with_shell(target); !opened.ok()) {
        return {"opened", "Could not open " + target + ": " + opened.error()};
    }
    return {"opened", std::nullopt};
}

Status open_external(Starter& starter, std::string_view url) {
    // The check covers the address as sent, before trimming, and its error is returned as it is.
    if (Status clean = require_nul_free("URL", url); !clean.ok()) return clean;
    std::string_view trimmed = trim_white_space(url);
    if (!trimmed.starts_with("https://") && !trimmed.starts_with("http://")) {
        return Error{"Refused non-web URL: " + std::string(url)};
    }
    return starter.open_with_shell(std::string(trimmed));
}

}  // namespace ostavel
