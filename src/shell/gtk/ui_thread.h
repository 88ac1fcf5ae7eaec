#pragma once
// Work from the edge watcher and the launch workers reaches GTK and the web view through the
// UI thread's main loop.

#include "shell/ui_thread.h"

#include <functional>

namespace ostavel {

// Runs `work` on the UI thread: at once when called there, else queued to its main loop.
void run_on_ui_thread(std::function<void()> work);

}  // namespace ostavel
