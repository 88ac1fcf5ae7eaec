#pragma once
// How a change of a data file waits for the file's lock. Another program (a second ostavel-cmd, a
// stuck copy of ours) may hold it for any length of time, and nobody who asked for a change may
// be kept waiting for ever: after a few seconds in which no other change got through, the change
// is refused, naming the lock. A queue of writers that each finish in time is waited out, however
// long it is.

#include "text/result.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace ostavel {

// Far longer than another writer's read-change-write, even with a slow flush to the disk; short
// enough for the page or a script to get an answer.
inline constexpr std::chrono::milliseconds kLockPatience{5000};

// "{target}.lock", beside the data file it guards.
std::filesystem::path lock_file_for(const std::filesystem::path& target);

// Calls `try_lock` until it takes the lock (true) or `patience` has passed since `target` was last
// seen replaced (since the first try that found the lock held, at first), with a short pause
// after each try that found the lock held elsewhere (false). Then "{lock file} is locked by
// another program"; a try that fails ends the wait with lock_failure.
Status wait_for_lock(const std::function<Result<bool>()>& try_lock, const std::filesystem::path& target,
                     std::chrono::milliseconds patience);

// "Could not lock {lock_file}: {why}".
std::string lock_failure(const std::filesystem::path& lock_file, std::string_view why);

}  // namespace ostavel
