/*
 * Polls a lock through the caller's callback and turns a timeout or a failed try into a message
 * that names the lock file.
 */
#include "core/data/lock_wait.h"

#include "core/pins/target_path.h"

#include <thread>

namespace ostavel {

Status wait_for_lock(const std::function<Result<bool>()>& try_lock, const std::filesystem::path& lock_file,
                     std::chrono::milliseconds patience) {
    constexpr std::chrono::milliseconds kPause{20};
    // A steady clock keeps the deadline right when the system time is changed.
    auto give_up = std::chrono::steady_clock::now() + patience;
    for (;;) {
        Result<bool> taken = try_lock();
        if (!taken.ok()) return Error{lock_failure(lock_file, taken.error())};
        if (taken.value()) return {};
        // Checked after the try, so even a patience of zero gets one attempt.
        if (std::chrono::steady_clock::now() >= give_up) {
            return Error{path_text(lock_file) + " is locked by another program"};
        }
        std::this_thread::sleep_for(kPause);
    }
}

std::string lock_failure(const std::filesystem::path& lock_file, std::string_view why) {
    return "Could not lock " + path_text(lock_file) + ": " + std::string(why);
}

}  // namespace ostavel
