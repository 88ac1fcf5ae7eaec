#include "core/data/lock_wait.h"

#include "core/pins/target_path.h"

#include <optional>
#include <thread>

namespace ostavel {

namespace {

// Every change ends with a rename over the target, so a new modification time is another
// writer's change come through. A target that cannot be read (none yet) reads as the oldest time.
std::filesystem::file_time_type last_replaced(const std::filesystem::path& target) {
    std::error_code unreadable;
    auto when = std::filesystem::last_write_time(target, unreadable);
    return unreadable ? std::filesystem::file_time_type::min() : when;
}

}  // namespace

std::filesystem::path lock_file_for(const std::filesystem::path& target) {
    std::filesystem::path lock_file = target;
    lock_file += ".lock";
    return lock_file;
}

Status wait_for_lock(const std::function<Result<bool>()>& try_lock, const std::filesystem::path& target,
                     std::chrono::milliseconds patience) {
    constexpr std::chrono::milliseconds kPause{20};
    // Looked at only once the lock was found held: a free lock costs no read of the target.
    std::optional<std::filesystem::file_time_type> seen;
    std::chrono::steady_clock::time_point give_up;
    for (;;) {
        Result<bool> taken = try_lock();
        if (!taken.ok()) return Error{lock_failure(lock_file_for(target), taken.error())};
        if (taken.value()) return {};
        auto now = std::chrono::steady_clock::now();
        if (auto replaced = last_replaced(target); !seen || replaced != *seen) {
            seen = replaced;
            give_up = now + patience;
        } else if (now >= give_up) {
            return Error{path_text(lock_file_for(target)) + " is locked by another program"};
        }
        std::this_thread::sleep_for(kPause);
    }
}

std::string lock_failure(const std::filesystem::path& lock_file, std::string_view why) {
    return "Could not lock " + path_text(lock_file) + ": " + std::string(why);
}

}  // namespace ostavel
