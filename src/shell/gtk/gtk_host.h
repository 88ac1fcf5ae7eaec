#pragma once
// The desktop host on Linux: GTK 3 with WebKitGTK, and Xlib for the cursor, the monitors and the
// screen edges. It runs on X11 also in Wayland sessions, through Xwayland: a Wayland client
// cannot place its window or learn where the pointer is.

#include "app/desktop_host.h"
#include "platform/linux/edge_sentinels.h"
#include "platform/linux/x11_desktop.h"
#include "platform/linux/x11_full_screen.h"
#include "platform/linux/x11_key_grab.h"
#include "shell/gtk/desktop_tray.h"
#include "shell/gtk/dock_window.h"
#include "shell/gtk/page_bridge.h"

#include <memory>

namespace ostavel {

class GtkHost final : public DesktopHost {
public:
    GtkHost(int& argc, char**& argv);

    InstanceRole claim_single_instance(std::string_view identifier, InstanceRequestHandlers handlers) override;
    Status open() override;
    Desktop& desktop() override { return *desktop_; }
    EventSink& page_events() override { return bridge_; }
    ExitRequest& exit_request() override { return exit_; }
    PauseWaiter& watcher_pauses() override;
    Status create_dock_window(PageCallHandler handler, std::function<void()> on_close) override;
    Status create_tray_icon(TrayIconSetup setup) override;
    void data_changed() override;
    FullScreenCheck& full_screen_check() override { return *full_screen_; }
    ShortcutGrab& reveal_shortcut(std::function<void()> on_press) override;
    void run_event_loop() override;

private:
    class GtkExitRequest final : public ExitRequest {
    public:
        void request_exit() override;
    };

    int& argc_;
    char**& argv_;
    PageCallHandler handler_;
    PageBridge bridge_;
    GtkPageBridge engine_;
    GtkExitRequest exit_;
    std::unique_ptr<X11Desktop> desktop_;
    std::unique_ptr<X11FullScreen> full_screen_;
    std::unique_ptr<X11KeyGrab> key_grab_;
    std::unique_ptr<GtkDockWindow> window_;
    std::unique_ptr<DesktopTrayIcon> tray_;
    std::unique_ptr<EdgeSentinels> sentinels_;
    SleepingPause sleeping_pauses_;
};

}  // namespace ostavel
