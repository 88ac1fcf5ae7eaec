/*
 * Tells which pinned programs run by comparing normalized paths. A RunningPrograms object
 * normalizes its whole snapshot once, and each find then walks only that list, so later process
 * changes need a new object. Resolving pins to programs is kept apart from matching:
 * resolve_pinned_programs reads the shortcuts, and running_pins takes its result and one snapshot
 * for all pins.
 */
#include "core/launching/running_processes.h"

#include "core/pins/target_key.h"
#include "text/json_text.h"

namespace ostavel {
namespace {

// The searched parts are lower case with backslashes, so `key` must already have been through
// normalize_target.
bool name_rule_applies(std::string_view key) {
    return key.find("\\windows\\system32\\") != std::string_view::npos ||
           key.find("\\windowsapps\\") != std::string_view::npos;
}

}  // namespace

RunningPrograms::RunningPrograms(ProcessList& processes) : processes_(processes) {
    auto snapshot = processes.snapshot();
    if (!snapshot.ok()) return;
    std::uint32_t own = processes.own_pid();
    for (const auto& process : snapshot.value()) {
        // A process without a readable path has nothing to compare and is left out, even for the
        // match by file name.
        if (process.pid == own || !process.executable) continue;
        listed_.push_back({process.pid, normalize_target(*process.executable)});
    }
}

std::vector<std::uint32_t> RunningPrograms::find(std::string_view executable) const {
    // The running path is taken before normalizing, because the snapshot's keys come from the
    // paths the system lists.
    std::string key = normalize_target(processes_.running_path(std::string(executable)));
    auto name = target_file_name(key);
    bool by_name = name.has_value() && name_rule_applies(key);

    std::vector<std::uint32_t> exact;
    std::vector<std::uint32_t> same_name;
    for (const auto& process : listed_) {
        if (process.key == key) {
            exact.push_back(process.pid);
        } else if (by_name && target_file_name(process.key) == name) {
            // For the key "c:\windows\system32\calc.exe", a process with the key
            // "d:\apps\calc.exe" lands here; for a key outside the two folders it would be passed
            // over.
            same_name.push_back(process.pid);
        }
    }
    return exact.empty() ? same_name : exact;
}

std::optional<std::string> pinned_program(ShortcutReader& shortcuts, const ShortcutTraits& traits, const Pin& pin) {
    return is_shortcut_target(traits, pin.target) ? shortcuts.resolve_shortcut(pin.target) : pin.target;
}

std::vector<PinnedProgram> resolve_pinned_programs(ShortcutReader& shortcuts, const ShortcutTraits& traits,
                                                   const std::vector<Pin>& pins) {
    std::vector<PinnedProgram> pinned;
    for (const auto& pin : pins) {
        if (pin.kind == PinKind::app) pinned.push_back({pin.id, pinned_program(shortcuts, traits, pin)});
    }
    return pinned;
}

std::vector<std::string> running_pins(ProcessList& processes, const std::vector<PinnedProgram>& pinned) {
    std::vector<std::string> running;
    if (pinned.empty()) return running;  // no snapshot when nothing could run
    RunningPrograms programs(processes);
    for (const auto& [pin_id, program] : pinned) {
        // A pin whose shortcut could not be read has no program and so is not reported as running.
        if (program && !programs.find(*program).empty()) running.push_back(pin_id);
    }
    return running;
}

std::string render_pin_ids(const std::vector<std::string>& ids) {
    std::vector<std::string> quoted;
    quoted.reserve(ids.size());
    for (const auto& id : ids) quoted.push_back(json_quote(id));
    return json_array(quoted, JsonStyle::compact);
}

}  // namespace ostavel
