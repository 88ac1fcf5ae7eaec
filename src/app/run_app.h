#pragma once
// Start-up of the desktop program: data folder, settings, the single-instance guard, the shared
// state, the dock window, the tray icon, the start-with-login resync and the edge watcher, then
// the event loop.

namespace ostavel {

// Returns the process's exit status: 0 after Quit or when another copy took over, non-zero
// when start-up failed (with one line on standard error).
int run_app(int argc, char** argv);

}  // namespace ostavel
