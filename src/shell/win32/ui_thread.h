#pragma once
// Work from the edge watcher and the launch workers reaches the windows and the web view
// through a hidden message window of the UI thread.

#include "shell/ui_thread.h"

#include <functional>

namespace ostavel {

// Marks the calling thread as the UI thread and makes its message window; called once, first
// thing in main.
void open_ui_thread_queue();

// Runs `work` on the UI thread: at once when called there, else queued to its message loop.
void run_on_ui_thread(std::function<void()> work);

}  // namespace ostavel
