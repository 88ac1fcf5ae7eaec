#include "shell/ui_thread.h"

#include <atomic>
#include <thread>

namespace ostavel {
namespace {

// Written once before any other thread starts, read from all of them.
std::atomic<std::thread::id> ui_thread_id;

}  // namespace

void mark_ui_thread() { ui_thread_id = std::this_thread::get_id(); }

bool on_ui_thread() { return std::this_thread::get_id() == ui_thread_id.load(); }

}  // namespace ostavel
