#include "shell/win32/ui_thread.h"

#include "platform/win32/message_window.h"

#include <windows.h>

#include <atomic>
#include <deque>
#include <mutex>

namespace ostavel {
namespace {

// The work waits in a queue of our own; the message only says "look at the queue". Any program
// on the desktop can post a message to our window, so it must never carry what we would run.
constexpr UINT kRunWork = WM_APP + 1;
std::atomic<HWND> work_window = nullptr;
std::mutex queue_lock;
std::deque<std::function<void()>> queue;

void run_queued_work() {
    for (;;) {
        std::function<void()> work;
        {
            std::lock_guard hold(queue_lock);
            if (queue.empty()) return;
            work = std::move(queue.front());
            queue.pop_front();
        }
        work();
    }
}

LRESULT CALLBACK work_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == kRunWork) {
        run_queued_work();
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

void open_ui_thread_queue() {
    mark_ui_thread();
    // Kept until the program exits; main returns on this thread, which may destroy it.
    static MessageWindow window(L"Ostavel.UiThread", work_proc, nullptr);
    work_window = window.handle();
}

void run_on_ui_thread(std::function<void()> work) {
    if (on_ui_thread()) {
        work();
        return;
    }
    {
        std::lock_guard hold(queue_lock);
        queue.push_back(std::move(work));
    }
    // When the loop has ended the work is never run, as it would not be anyway.
    PostMessageW(work_window, kRunWork, 0, 0);
}

}  // namespace ostavel
