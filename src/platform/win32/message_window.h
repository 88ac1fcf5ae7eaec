#pragma once
// A message-only window of the calling thread: it has no place on the screen and only takes
// messages sent or posted to it, which its thread's message loop hands to `procedure`.

#include <windows.h>

namespace ostavel {

class MessageWindow {
public:
    // A window of the class `class_name` (registered for `procedure` on first use, and kept for
    // the process, as a class stays registered while any window of it lives), carrying `user`
    // for its procedure to read with user_of. The handle is null when the window could not be
    // made.
    MessageWindow(const wchar_t* class_name, WNDPROC procedure, void* user);
    ~MessageWindow();
    MessageWindow(const MessageWindow&) = delete;
    MessageWindow& operator=(const MessageWindow&) = delete;

    HWND handle() const { return window_; }

    // The user pointer of `window`; null for messages that arrive while it is being made.
    template <typename User>
    static User* user_of(HWND window) {
        return reinterpret_cast<User*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    }

private:
    HWND window_ = nullptr;
};

}  // namespace ostavel
