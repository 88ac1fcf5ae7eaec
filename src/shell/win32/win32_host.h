/*
 * Wires the page to the program and owns the objects the running desktop shell needs. Construction
 * ties the bridge to the handler slot; open() starts COM, so it comes before create_dock_window(),
 * which fills that slot and makes window and view. run_event_loop() then runs until the exit
 * request ends it.
 */
#pragma once
// The desktop host on Windows: Win32 windows, the tray, the single-instance guard and the web
// view engine chosen at build time.

#include "app/desktop_host.h"
#include "shell/page_bridge.h"
#include "shell/win32/dock_window.h"
#include "shell/win32/tray_icon.h"
#include "platform/win32/hot_key.h"
#include "platform/win32/win32_desktop.h"
#include "platform/win32/win32_full_screen.h"

#include <memory>

namespace ostavel {

class Win32Host final : public DesktopHost {
public:
    Win32Host();

    InstanceRole claim_single_instance(std::string_view identifier, InstanceRequestHandlers handlers) override;
    Status open() override;
    Desktop& desktop() override { return desktop_; }
    EventSink& page_events() override { return bridge_; }
    ExitRequest& exit_request() override { return exit_; }
    PauseWaiter& watcher_pauses() override { return pauses_; }
    Status create_dock_window(PageCallHandler handler, std::function<void()> on_close) override;
    Status create_tray_icon(TrayIconSetup setup) override;
    FullScreenCheck& full_screen_check() override { return full_screen_; }
    ShortcutGrab& reveal_shortcut(std::function<void()> on_press) override;
    void run_event_loop() override;
    void tell_start_failed(std::string_view why) override;

private:
    class Win32ExitRequest final : public ExitRequest {
    public:
        // Goes through the UI thread because PostQuitMessage ends only the calling thread's
        // message loop.
        void request_exit() override;
    };

    // Stands before `bridge_`, whose initialiser uses it.
    PageCallHandler handler_;
    PageBridge bridge_;
    Win32ExitRequest exit_;
    Win32Desktop desktop_;
    SleepingPause pauses_;
    // Destroyed before `desktop_` and `pauses_`, which its monitor callback uses.
    std::unique_ptr<Win32DockWindow> window_;
    WebView* view_ = nullptr;  // held by the window
    Win32FullScreen full_screen_;
    std::unique_ptr<Win32HotKey> hot_key_;
    std::unique_ptr<Win32TrayIcon> tray_;
};

}  // namespace ostavel
