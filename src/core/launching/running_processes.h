#pragma once
// Which running processes are a pinned program.

#include "core/os_ports.h"
#include "core/pins/pin.h"
#include "core/pins/shortcut_traits.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostavel {

// The processes of one snapshot, ready to be matched against any number of programs, so that
// asking about every pin at once costs a single walk of the process list.
class RunningPrograms {
public:
    // Takes the snapshot. One that fails finds nothing, so the program is started.
    explicit RunningPrograms(ProcessList& processes);

    // The processes whose executable has the same key as `executable`, taken under the path the
    // system lists a running copy of it by. For programs in the system folder or the Store's
    // folder, whose copies run from elsewhere, a process with the same file name counts too, but
    // only when no process matches exactly. Our own process never counts.
    std::vector<std::uint32_t> find(std::string_view executable) const;

private:
    struct Listed {
        std::uint32_t pid = 0;
        std::string key;
    };

    ProcessList& processes_;
    std::vector<Listed> listed_;
};

// The program an app pin runs as: a shortcut's target, else the target itself. Nothing for a
// shortcut that cannot be read.
std::optional<std::string> pinned_program(ShortcutReader& shortcuts, const ShortcutTraits& traits, const Pin& pin);

// An app pin and the program it runs as (pinned_program).
struct PinnedProgram {
    std::string pin_id;
    std::optional<std::string> program;

    bool operator==(const PinnedProgram&) const = default;
};

// The programs of the app pins among `pins`, in the pins' order.
std::vector<PinnedProgram> resolve_pinned_programs(ShortcutReader& shortcuts, const ShortcutTraits& traits,
                                                   const std::vector<Pin>& pins);

// The ids of the app pins whose program runs now, by the rule a click uses to focus instead of
// starting, in the pins' order.
std::vector<std::string> running_pins(ProcessList& processes, const std::vector<PinnedProgram>& pinned);

// The ids as the page reads them: a compact JSON array of strings.
std::string render_pin_ids(const std::vector<std::string>& ids);

}  // namespace ostavel
