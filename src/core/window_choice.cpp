/*
 * Picks the best visible window owned by one of the given processes, or nothing when there is
 * none.
 */
#include "core/window_choice.h"

#include <algorithm>

namespace ostavel {

std::optional<WindowHandle> pick_window(WindowList& windows, const std::vector<std::uint32_t>& pids) {
    std::optional<WindowHandle> best;
    int best_score = -1;
    for (const auto& window : windows.top_level_windows()) {
        if (!window.visible || std::find(pids.begin(), pids.end(), window.owner_pid) == pids.end()) continue;
        // A title outweighs being open: titled but minimised scores 2, untitled and open 1.
        int score = (window.has_title ? 2 : 0) + (window.minimised ? 0 : 1);
        // On a tie the window listed first stays.
        if (score > best_score) {
            best_score = score;
            best = window.handle;
        }
    }
    return best;
}

}  // namespace ostavel
