#include "platform/running_dock.h"

namespace ostavel {

// The Windows dock's instance channel (a message window) carries only the second start so far:
// ostavel-cmd runs every command itself, under the data files' lock.
std::optional<Result<std::string>> ask_running_dock(std::string_view, std::string_view) { return std::nullopt; }

}  // namespace ostavel
