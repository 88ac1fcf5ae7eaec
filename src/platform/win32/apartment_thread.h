#pragma once
// Work that needs COM in a single-threaded apartment (the shell's starting and opening calls),
// run on a short-lived thread of its own. A pool thread is left as it was: never in an apartment
// that no one pumps messages for, nor in one whose mode another caller chose.

#include "platform/win32/com_apartment.h"

#include <optional>
#include <system_error>
#include <thread>
#include <utility>

namespace ostavel {

// The result of `work`, run on a new thread in its own apartment; the caller waits for it.
template <class Work>
auto run_in_apartment_thread(Work work) {
    std::optional<decltype(work())> result;
    try {
        std::thread([&] {
            ComApartment apartment(COINIT_DISABLE_OLE1DDE);
            result.emplace(work());
        }).join();
    } catch (const std::system_error&) {
        // No thread to be had: the caller's own, with COM entered and left around the work.
        ComApartment apartment(COINIT_DISABLE_OLE1DDE);
        result.emplace(work());
    }
    return std::move(*result);
}

}  // namespace ostavel
