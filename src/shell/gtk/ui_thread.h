#pragma once
// GTK and the web view may only be touched from the UI thread; work from the edge watcher and
// the launch workers is handed over to it.

#include <functional>

namespace ostavel {

// Remembers the calling thread as the UI thread; called once, first thing in main.
void mark_ui_thread();
bool on_ui_thread();

// Runs `work` on the UI thread: at once when called there, else queued to its main loop.
void run_on_ui_thread(std::function<void()> work);

}  // namespace ostavel
