#include "shell/win32/win32_host.h"

#include "core/diagnostics.h"
#include "platform/win32/os_error.h"
#include "platform/win32/wide_text.h"
#include "shell/page_calls.h"
#include "shell/win32/file_picker.h"
#include "shell/win32/single_instance.h"
#include "shell/win32/ui_thread.h"

#include <objbase.h>

namespace ostavel {

void Win32Host::Win32ExitRequest::request_exit() {
    run_on_ui_thread([] { PostQuitMessage(0); });
}

Win32Host::Win32Host()
    : bridge_(kUiOrigin, page_calls_to(handler_)) {
    open_ui_thread_queue();
}

InstanceRole Win32Host::claim_single_instance(std::string_view identifier, InstanceRequestHandlers handlers) {
    return ostavel::claim_single_instance(identifier, std::move(handlers));
}

Status Win32Host::open() {
    // The pickers and the web view are COM objects of this thread.
    HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    if (FAILED(com)) return Error{"cannot start COM: " + os_error_text(static_cast<unsigned long>(com))};
    return {};
}

Status Win32Host::create_dock_window(PageCallHandler handler, std::function<void()> on_close) {
    handler_ = std::move(handler);
    // New monitors: the watcher looks at once, so that a dock on a monitor that is gone hides
    // and the next reveal finds the new ones.
    auto window = Win32DockWindow::create(
        [this] {
            desktop_.refresh_monitors();
            pauses_.wake();
        },
        std::move(on_close));
    if (!window.ok()) return Error{window.error()};
    window_ = std::move(window).value();
    HWND parent = window_->handle();
    auto view = create_web_view(parent, bridge_, [parent](const JsonValue& options, PageBridge::Reply reply) {
        open_file_picker(parent, options, reply);
    });
    if (!view.ok()) return Error{view.error()};
    view_ = view.value().get();
    window_->hold_view(std::move(view).value());
    desktop_.set_dock_window(window_.get());
    return {};
}

Status Win32Host::create_tray_icon(TrayIconSetup setup) {
    auto tray = Win32TrayIcon::create(std::move(setup));
    if (!tray.ok()) return Error{tray.error()};
    tray_ = std::move(tray).value();
    return {};
}

ShortcutGrab& Win32Host::reveal_shortcut(std::function<void()> on_press) {
    hot_key_ = std::make_unique<Win32HotKey>([this, on_press = std::move(on_press)] {
        on_press();
        if (!window_) return;
        // The press of a hot key lets its program take the foreground, as a click would.
        SetForegroundWindow(window_->handle());
        if (view_ != nullptr) view_->take_focus();
    });
    return *hot_key_;
}

void Win32Host::run_event_loop() {
    MSG message;
    for (;;) {
        BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) break;  // WM_QUIT
        if (got < 0) {
            // One message could not be taken (a sender's oversized data, say): not a reason to quit,
            // and `message` holds nothing new. Windows answers -1, Wine the failing status.
            report("cannot take a message from the queue: " + last_error_text());
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // The icon goes with the program, not when Explorer next notices.
    tray_.reset();
}

void Win32Host::tell_start_failed(std::string_view why) {
    // A program without a console: standard error alone would go unseen.
    MessageBoxW(nullptr, widen("Ostavel could not start: " + std::string(why)).c_str(), L"Ostavel",
                MB_OK | MB_ICONERROR);
}

}  // namespace ostavel
