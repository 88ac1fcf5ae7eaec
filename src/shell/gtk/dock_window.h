#pragma once
// The dock's one window on GTK/X11: borderless, transparent, above other windows, off the
// taskbar, hidden until revealed, holding the page's web view.

#include "app/system_clock.h"
#include "core/crash_reloads.h"
#include "core/dock/host_ports.h"
#include "text/result.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
#include <mutex>

namespace ostavel {

class GtkDockWindow final : public DockWindow {
public:
    // The window, hidden, with the web view that has begun to load the start page.
    // A request to close it (the window manager's close key) runs `on_close` instead.
    static Result<std::unique_ptr<GtkDockWindow>> create(WebKitUserContentManager* content,
                                                         std::function<void()> on_close);
    ~GtkDockWindow() override;
    GtkDockWindow(const GtkDockWindow&) = delete;
    GtkDockWindow& operator=(const GtkDockWindow&) = delete;

    GtkWindow* window() const { return GTK_WINDOW(window_); }
    WebKitWebView* web_view() const { return view_; }

    // From any thread; the changes themselves happen on the UI thread.
    std::optional<WindowRect> outer_rect() override;
    void place(const WindowRect& rect) override;
    void show_topmost() override;
    void hide() override;
    // The shown page is about to change its picture: a fresh one once it has settled.
    void renew_picture_once_settled();

private:
    GtkDockWindow(GtkWidget* window, WebKitWebView* view, std::function<void()> on_close);
    void apply(const WindowRect& rect);
    static gboolean on_configure(GtkWidget* widget, GdkEventConfigure* event, gpointer self);
    static gboolean start_loading(gpointer self);
    static void on_page_crashed(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer self);
    static gboolean on_delete(GtkWidget* widget, GdkEvent* event, gpointer self);
    static gboolean on_view_drawn(GtkWidget* view, cairo_t* cr, gpointer self);
    static void on_transition_ended(WebKitUserContentManager* content, WebKitJavascriptResult* message,
                                    gpointer self);
    static gboolean renew_picture(gpointer self);
    static gboolean end_renewal(gpointer self);
    void grow_view();
    void wait_for_settled_picture();
    bool on_right_half() const;

    GtkWidget* window_;
    WebKitWebView* view_;
    std::function<void()> on_close_;
    // The source that loads the page again after a crash, until it ran.
    guint pending_load_ = 0;
    SystemSteadyClock clock_;
    CrashReloads crash_reloads_{clock_};
    // The renewal that follows the quiet period; each frame that updates part of the view
    // starts the period again.
    guint pending_settle_ = 0;
    guint pending_restore_ = 0;
    std::mutex rect_lock_;
    // In physical pixels: as last placed, until the window's configure event tells where it
    // really is; the hide check reads it on every tick without asking the X server.
    std::optional<WindowRect> rect_;
    bool shown_ = false;  // the X window is mapped; the view is always shown to WebKit
};

}  // namespace ostavel
