#include "shell/win32/ui_thread.h"

#include <windows.h>

#include <atomic>

namespace ostavel {
namespace {

constexpr UINT kRunWork = WM_APP + 1;
std::atomic<HWND> work_window = nullptr;

LRESULT CALLBACK work_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == kRunWork) {
        auto* work = reinterpret_cast<std::function<void()>*>(lparam);
        (*work)();
        delete work;
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

void open_ui_thread_queue() {
    mark_ui_thread();
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = work_proc;
    type.hInstance = GetModuleHandleW(nullptr);
    type.lpszClassName = L"Ostavel.UiThread";
    RegisterClassExW(&type);
    work_window =
        CreateWindowExW(0, type.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, type.hInstance, nullptr);
}

void run_on_ui_thread(std::function<void()> work) {
    if (on_ui_thread()) {
        work();
        return;
    }
    auto* queued = new std::function<void()>(std::move(work));
    if (!PostMessageW(work_window, kRunWork, 0, reinterpret_cast<LPARAM>(queued))) delete queued;  // the loop has ended
}

}  // namespace ostavel
