#pragma once
// What the dock program needs from the desktop host it runs in (GTK on Linux, Win32 on
// Windows): the single-instance guard, the dock window with the page, the tray icon, the
// desktop's cursor and monitors, and the event loop.

#include "app/command_router.h"
#include "app/instance_requests.h"
#include "app/instance_role.h"
#include "app/tray_setup.h"
#include "core/dock/edge_watcher.h"
#include "core/dock/host_ports.h"
#include "text/result.h"

#include <functional>
#include <string_view>

namespace ostavel {

// One call of the page: the command's name and its arguments (nothing when they were not an
// object). `reply` may be called later and from any thread.
using PageCallHandler = std::function<void(std::string name, std::optional<ArgumentObject> args, ReplySink reply)>;

class DesktopHost {
public:
    virtual ~DesktopHost() = default;
    // Before anything is shown. For the first copy, `handlers` answer the requests that reach
    // it once the event loop runs.
    virtual InstanceRole claim_single_instance(std::string_view identifier, InstanceRequestHandlers handlers) = 0;
    // Connects to the desktop; a failure ends start-up.
    virtual Status open() = 0;
    // Valid once open() succeeded, for the life of the host.
    virtual Desktop& desktop() = 0;
    virtual EventSink& page_events() = 0;
    virtual ExitRequest& exit_request() = 0;
    // How the edge watcher waits between its looks at the cursor.
    virtual PauseWaiter& watcher_pauses() = 0;
    // The dock window, hidden, with the page loading and its calls going to `handler`. When the
    // user asks to close the window (Alt+F4), `on_close` runs instead: the program goes on.
    virtual Status create_dock_window(PageCallHandler handler, std::function<void()> on_close) = 0;
    virtual Status create_tray_icon(TrayIconSetup setup) = 0;
    // Whether a full-screen window holds a monitor; valid once open() succeeded.
    virtual FullScreenCheck& full_screen_check() = 0;
    // The reveal shortcut's grab, made once after open(). A press runs `on_press` on the UI
    // thread, then gives the dock window the keyboard focus as a click would.
    virtual ShortcutGrab& reveal_shortcut(std::function<void()> on_press) = 0;
    // Runs the event loop until an exit is requested.
    virtual void run_event_loop() = 0;
    // A command from the page or another program changed the pins or the settings: the page is
    // about to reshape the shown ribbon. A host whose picture keeps traces of the old shape
    // renews it.
    virtual void data_changed() {}
    // Start-up failed for `why` (already on standard error): where the user would not see that
    // line, the host shows it.
    virtual void tell_start_failed(std::string_view /*why*/) {}
};

}  // namespace ostavel
