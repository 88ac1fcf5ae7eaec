/*
 * Passes scripts straight on while the page is loaded and otherwise keeps them in a list.
 */
#include "shell/page_load_gate.h"

#include <utility>

namespace ostavel {

void PageLoadGate::submit(std::string script) {
    if (loaded_) {
        run_(script);
    } else {
        waiting_.push_back(std::move(script));
    }
}

void PageLoadGate::page_loaded() {
    if (loaded_) return;
    loaded_ = true;
    // The list is emptied before the first script runs, so a later load cannot run these again.
    for (const auto& script : std::exchange(waiting_, {})) run_(script);
}

void PageLoadGate::page_lost() { loaded_ = false; }

}  // namespace ostavel
