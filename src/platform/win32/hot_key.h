#pragma once
// The reveal shortcut on Windows: a hot key registered for a message-only window of the thread
// that made it, whose message loop then carries the presses.

#include "core/dock/host_ports.h"
#include "platform/win32/message_window.h"

#include <windows.h>

#include <functional>
#include <optional>

namespace ostavel {

class Win32HotKey final : public ShortcutGrab {
public:
    // Made on the thread whose message loop runs `on_press` at each press.
    explicit Win32HotKey(std::function<void()> on_press);
    ~Win32HotKey() override;
    Win32HotKey(const Win32HotKey&) = delete;
    Win32HotKey& operator=(const Win32HotKey&) = delete;

    // From another thread, waits until the window's thread has handled it.
    Status hold(const std::optional<KeyCombination>& combination) override;

private:
    struct Registered {
        int id = 0;
        UINT modifiers = 0;
        UINT key = 0;
    };

    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    Status hold_here(const std::optional<KeyCombination>& combination);

    std::function<void()> on_press_;
    MessageWindow window_;
    std::optional<Registered> held_;
};

}  // namespace ostavel
