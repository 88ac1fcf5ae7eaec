#include "shell/win32/single_instance.h"

#include "app/instance_requests.h"
#include "platform/win32/instance_window.h"
#include "platform/win32/message_window.h"
#include "shell/win32/ui_thread.h"

#include <windows.h>

#include <chrono>
#include <deque>

namespace ostavel {
namespace {

// The requests taken wait in a queue of our own until the message loop runs them; the message
// only says "look at the queue", since any program on the desktop can post one to our window.
constexpr UINT kRunRequest = WM_APP + 1;
// Requests beyond this many waiting are refused: a flood cannot make the queue grow unbounded.
constexpr std::size_t kWaitingRequestLimit = 8;
// A sender that does not take its reply within this long is left without one.
constexpr std::chrono::seconds kReplyPatience{2};

InstanceRequestHandlers* handlers = nullptr;
HWND instance_window = nullptr;

struct Request {
    HWND sender;
    std::string text;
};
std::deque<Request> waiting;  // touched by the UI thread only

void reply(HWND sender, const InstanceReply& answer) {
    send_instance_text(sender, instance_window, kInstanceReplyData, render_instance_reply(answer), kReplyPatience);
}

void run_request(const Request& request) {
    HWND sender = request.sender;
    auto now = answer_instance_request(*handlers, request.text, [sender](const InstanceReply& answer) {
        run_on_ui_thread([sender, answer] { reply(sender, answer); });
    });
    if (now) reply(sender, *now);
}

LRESULT CALLBACK instance_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_COPYDATA) {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
        if (data == nullptr || data->dwData != kInstanceRequestData || data->cbData > kInstanceRequestLimit) {
            return FALSE;
        }
        if (waiting.size() >= kWaitingRequestLimit || !PostMessageW(window, kRunRequest, 0, 0)) return FALSE;
        // Taken at once, so that the sender is not held; run from the message loop after this.
        waiting.push_back(
            Request{reinterpret_cast<HWND>(wparam), std::string(static_cast<const char*>(data->lpData), data->cbData)});
        return TRUE;
    }
    if (message == kRunRequest) {
        // A request's handler may pump messages: each is taken off the queue before it runs.
        while (!waiting.empty()) {
            Request request = std::move(waiting.front());
            waiting.pop_front();
            run_request(request);
        }
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

InstanceRole claim_single_instance(std::string_view identifier, InstanceRequestHandlers request_handlers) {
    // Held until the process ends; Windows releases it then.
    HANDLE mutex = CreateMutexW(nullptr, FALSE, instance_mutex_name(identifier).c_str());
    if (mutex != nullptr && GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        // The running copy has 2 s to take the request; one that is still starting does not,
        // and this copy then runs unguarded.
        auto answer =
            exchange_with_instance(identifier, second_start_request(), std::chrono::seconds(2), std::chrono::seconds(5));
        return second_start_taken(answer) ? InstanceRole::handed_over : InstanceRole::unguarded;
    }

    handlers = new InstanceRequestHandlers(std::move(request_handlers));
    // Kept until the program exits, as the mutex is held.
    static MessageWindow window(instance_window_class(identifier).c_str(), instance_proc, nullptr);
    instance_window = window.handle();
    return InstanceRole::first;
}

}  // namespace ostavel
