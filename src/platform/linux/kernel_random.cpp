/*
 * Fills a buffer from getrandom, looping because a call may be interrupted or return fewer bytes
 * than asked; an empty span succeeds at once.
 */
#include "platform/linux/kernel_random.h"

#include "platform/linux/os_error.h"

#include <sys/random.h>
#include <cerrno>

namespace ostavel {

Status KernelRandom::fill(std::span<std::uint8_t> out) {
    while (!out.empty()) {
        ssize_t got = ::getrandom(out.data(), out.size(), 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return Error{os_error_text(errno)};
        }
        out = out.subspan(static_cast<std::size_t>(got));
    }
    return {};
}

}  // namespace ostavel
