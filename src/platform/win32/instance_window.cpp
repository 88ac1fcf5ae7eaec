#include "platform/win32/instance_window.h"

#include "platform/win32/message_window.h"
#include "platform/win32/os_error.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/wide_text.h"

#include <optional>
#include <thread>

namespace ostavel {
namespace {

constexpr wchar_t kReplyClass[] = L"Ostavel.InstanceReply";

// The reply, written by the window procedure while the sender pumps its messages.
struct PendingReply {
    std::optional<std::string> text;
};

LRESULT CALLBACK reply_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_COPYDATA) {
        auto* pending = MessageWindow::user_of<PendingReply>(window);
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
        if (pending == nullptr || data == nullptr || data->dwData != kInstanceReplyData) return FALSE;
        pending->text = std::string(static_cast<const char*>(data->lpData), data->cbData);
        return TRUE;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

std::chrono::milliseconds left_until(std::chrono::steady_clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return std::max(left, std::chrono::milliseconds(0));
}

}  // namespace

std::wstring instance_mutex_name(std::string_view identifier) { return L"Local\\" + widen(identifier); }

std::wstring instance_window_class(std::string_view identifier) { return L"Ostavel.Instance." + widen(identifier); }

bool instance_mutex_held(std::string_view identifier) {
    UniqueHandle mutex(OpenMutexW(SYNCHRONIZE, FALSE, instance_mutex_name(identifier).c_str()));
    return static_cast<bool>(mutex);
}

bool send_instance_text(HWND to, HWND from, ULONG_PTR kind, std::string_view text, std::chrono::milliseconds patience) {
    COPYDATASTRUCT data{kind, static_cast<DWORD>(text.size()), const_cast<char*>(text.data())};
    DWORD_PTR answer = FALSE;
    // No other sender's message is taken while this one waits: one the system fails to hand over
    // (under Wine, an oversized WM_COPYDATA) would abort this send with it, and leave the thread
    // unable to send the next one.
    LRESULT sent = SendMessageTimeoutW(to, WM_COPYDATA, reinterpret_cast<WPARAM>(from),
                                       reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG | SMTO_BLOCK,
                                       static_cast<UINT>(std::max<long long>(patience.count(), 1)), &answer);
    return sent != 0 && answer == TRUE;
}

Result<std::string> exchange_with_instance(std::string_view identifier, std::string_view request,
                                           std::chrono::milliseconds patience,
                                           std::chrono::milliseconds reply_patience) {
    PendingReply pending;
    // Of this thread, which pumps its messages below; destroyed with the scope.
    MessageWindow mine(kReplyClass, reply_proc, &pending);
    if (mine.handle() == nullptr) {
        return Error{"cannot make a window for the reply: " + last_error_text()};
    }
    // The dock gives up on a reply to a thread that has not looked at its messages for 5 s (it
    // counts as hung): one that waited on something else before asking must look now.
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
    std::wstring class_name = instance_window_class(identifier);
    auto give_up = std::chrono::steady_clock::now() + patience;
    for (;;) {
        // The dock holds its mutex a moment before its window exists.
        HWND running = FindWindowExW(HWND_MESSAGE, nullptr, class_name.c_str(), nullptr);
        if (running != nullptr &&
            send_instance_text(running, mine.handle(), kInstanceRequestData, request, left_until(give_up))) {
            break;
        }
        if (left_until(give_up).count() == 0) return Error{"no running dock took the request"};
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The reply is a message sent to our window: it arrives while this thread looks for messages.
    auto reply_by = std::chrono::steady_clock::now() + reply_patience;
    while (!pending.text) {
        auto left = left_until(reply_by);
        if (left.count() == 0) return Error{"the running dock did not reply in time"};
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left.count()), QS_ALLINPUT);
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return std::move(*pending.text);
}

}  // namespace ostavel
