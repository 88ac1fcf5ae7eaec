/*
 * Chooses the window to focus in one pass over the top-level windows, keeping the best score so
 * far. A window belongs to the program by its process or by its class; either is enough.
 */
#include "core/launching/window_choice.h"

#include "core/pins/target_path.h"

#include <algorithm>

namespace ostavel {

namespace {

bool has_class(const TopLevelWindow& window, const std::vector<std::string>& classes) {
    return std::any_of(window.classes.begin(), window.classes.end(), [&](const std::string& name) {
        return std::any_of(classes.begin(), classes.end(),
                           [&](const std::string& wanted) { return equals_ignoring_ascii_case(name, wanted); });
    });
}

}  // namespace

std::optional<WindowHandle> pick_window(WindowList& windows, const std::vector<std::uint32_t>& pids,
                                        const std::vector<std::string>& classes) {
    std::optional<WindowHandle> best;
    // Below the lowest real score, so an untitled minimised window, which scores 0, can still be
    // chosen.
    int best_score = -1;
    for (const auto& window : windows.top_level_windows()) {
        bool is_program =
            std::find(pids.begin(), pids.end(), window.owner_pid) != pids.end() || has_class(window, classes);
        if (!window.visible || !is_program) continue;
        int score = (window.has_title ? 2 : 0) + (window.minimised ? 0 : 1);
        // Strictly greater, because the list comes topmost first: of two windows scoring 3, the
        // earlier one stays.
        if (score > best_score) {
            best_score = score;
            best = window.handle;
        }
    }
    return best;
}

}  // namespace ostavel
