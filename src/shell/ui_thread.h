#pragma once
// Windows, the tray and the web view belong to the thread that created them. Each host keeps
// a way to hand work to that thread (its ui_thread.h); which thread it is, is kept here.

namespace ostavel {

// Remembers the calling thread as the UI thread; called once, first thing in main.
void mark_ui_thread();
bool on_ui_thread();

}  // namespace ostavel
