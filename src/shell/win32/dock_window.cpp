#include "shell/win32/dock_window.h"

#include "core/shell_config.h"
#include "platform/win32/os_error.h"
#include "platform/win32/wide_text.h"

namespace ostavel {
namespace {

constexpr wchar_t kClassName[] = L"Ostavel.Dock";

}  // namespace

Win32DockWindow::Win32DockWindow(std::function<void()> on_display_change, std::function<void()> on_close)
    : on_display_change_(std::move(on_display_change)), on_close_(std::move(on_close)) {}

Result<std::unique_ptr<Win32DockWindow>> Win32DockWindow::create(std::function<void()> on_display_change,
                                                                 std::function<void()> on_close) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = window_proc;
    type.hInstance = instance;
    type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    type.hbrBackground = nullptr;  // nothing drawn under the page: see-through
    type.lpszClassName = kClassName;
    if (!RegisterClassExW(&type) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        return Error{"cannot register the dock window's class: " + last_error_text()};
    }
    std::unique_ptr<Win32DockWindow> dock(new Win32DockWindow(std::move(on_display_change), std::move(on_close)));
    // A tool window has no taskbar button; a popup has no frame, title bar or shadow. Without a
    // redirection bitmap, what the web view leaves transparent shows what lies behind.
    DWORD ex_style = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | web_view_window_ex_style();
    HWND window =
        CreateWindowExW(ex_style, kClassName, widen(kDockWindow.title).c_str(), WS_POPUP, kDockWindow.initial_x,
                        kDockWindow.initial_y, static_cast<int>(kDockWindow.initial_width),
                        static_cast<int>(kDockWindow.initial_height), nullptr, nullptr, instance, dock.get());
    if (window == nullptr) {
        return Error{"cannot create the dock window: " + last_error_text()};
    }
    return dock;
}

Win32DockWindow::~Win32DockWindow() {
    view_.reset();
    if (window_ != nullptr) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
}

void Win32DockWindow::hold_view(std::unique_ptr<WebView> view) {
    view_ = std::move(view);
    RECT client{};
    GetClientRect(window_, &client);
    view_->fit(client);
}

LRESULT CALLBACK Win32DockWindow::window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<Win32DockWindow*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Win32DockWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
        case WM_SIZE:
            if (self != nullptr && self->view_) {
                RECT client{};
                GetClientRect(window, &client);
                self->view_->fit(client);
            }
            return 0;
        case WM_DISPLAYCHANGE:
            if (self != nullptr) self->on_display_change_();
            return 0;
        case WM_DPICHANGED:
            // The dock computes its own rectangle in physical pixels; the one Windows proposes for
            // the new scale would undo it.
            if (self != nullptr) self->on_display_change_();
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_CLOSE:
            // Alt+F4 while the dock has the focus hides it; Quit is the tray menu's.
            if (self != nullptr) self->on_close_();
            return 0;
        case WM_DESTROY:
            // Destroyed from outside: the program has nothing left to show.
            if (self != nullptr) PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wparam, lparam);
    }
}

std::optional<WindowRect> Win32DockWindow::outer_rect() {
    RECT r{};
    if (!GetWindowRect(window_, &r)) return std::nullopt;
    return WindowRect{r.left, r.top, static_cast<std::uint32_t>(r.right - r.left),
                      static_cast<std::uint32_t>(r.bottom - r.top)};
}

// The edge watcher and the launch workers call these from their own threads. A plain
// SetWindowPos or ShowWindow there waits until the UI thread handles it, and the UI thread that
// is quitting waits for the watcher: the asynchronous forms post the change instead (and act at
// once on the UI thread itself). Posted in order, a placement still precedes its showing.
void Win32DockWindow::place(const WindowRect& rect) {
    SetWindowPos(window_, nullptr, rect.x, rect.y, static_cast<int>(rect.width), static_cast<int>(rect.height),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_ASYNCWINDOWPOS);
}

void Win32DockWindow::show_topmost() {
    SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_ASYNCWINDOWPOS);
}

void Win32DockWindow::hide() { ShowWindowAsync(window_, SW_HIDE); }

}  // namespace ostavel
