#pragma once
// Windows and the web view belong to the thread that created them; work from the edge watcher
// and the launch workers is handed over to it.

#include <functional>

namespace ostavel {

// Remembers the calling thread as the UI thread and makes its hidden message window; called
// once, first thing in main.
void mark_ui_thread();
bool on_ui_thread();

// Runs `work` on the UI thread: at once when called there, else queued to its message loop.
void run_on_ui_thread(std::function<void()> work);

}  // namespace ostavel
