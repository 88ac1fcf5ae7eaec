#pragma once
// The dock's one window on Windows: borderless and shadowless, topmost, off the taskbar, hidden
// until revealed, see-through wherever the page paints nothing, holding the page's web view.

#include "core/dock/host_ports.h"
#include "shell/win32/web_view.h"
#include "text/result.h"

#include <windows.h>

#include <functional>
#include <memory>

namespace ostavel {

class Win32DockWindow final : public DockWindow {
public:
    // The window, hidden. `on_display_change` runs on the UI thread when monitors or their
    // scale change; `on_close` when the user closes the window (Alt+F4).
    static Result<std::unique_ptr<Win32DockWindow>> create(std::function<void()> on_display_change,
                                                           std::function<void()> on_close);
    ~Win32DockWindow() override;
    Win32DockWindow(const Win32DockWindow&) = delete;
    Win32DockWindow& operator=(const Win32DockWindow&) = delete;

    HWND handle() const { return window_; }
    // The view that fills the window from now on.
    void hold_view(std::unique_ptr<WebView> view);

    // From any thread. Called from another thread, place, show_topmost and hide hand the change
    // to the UI thread and return before it is made: the caller never waits on the UI thread.
    std::optional<WindowRect> outer_rect() override;
    void place(const WindowRect& rect) override;
    void show_topmost() override;
    void hide() override;

private:
    Win32DockWindow(std::function<void()> on_display_change, std::function<void()> on_close);
    static LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

    HWND window_ = nullptr;
    std::function<void()> on_display_change_;
    std::function<void()> on_close_;
    std::unique_ptr<WebView> view_;
};

}  // namespace ostavel
