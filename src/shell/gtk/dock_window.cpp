#include "shell/gtk/dock_window.h"

#include "core/diagnostics.h"
#include "platform/linux/glib_owned.h"
#include "platform/linux/xwayland.h"
#include "shell/gtk/ui_scheme.h"
#include "shell/gtk/ui_thread.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <cmath>
#include <string>

namespace ostavel {
namespace {

// Everything the page does not paint stays see-through.
gboolean clear_to_transparent(GtkWidget*, cairo_t* cr, gpointer) {
    cairo_set_source_rgba(cr, 0, 0, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    return FALSE;
}

gboolean decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
        WebKitNavigationAction* action =
            webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        const gchar* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
        if (uri != nullptr && allow_navigation(uri, kUiOrigin)) {
            webkit_policy_decision_use(decision);
        } else {
            webkit_policy_decision_ignore(decision);
        }
        return TRUE;
    }
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }
    return FALSE;  // responses: the default
}

// The page has menus of its own; the browser's (reload, inspect) has no place in a dock.
gboolean no_context_menu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*, gpointer) { return TRUE; }

void trace_page_load(WebKitWebView*, WebKitLoadEvent event, gpointer) {
    if (event == WEBKIT_LOAD_COMMITTED) startup_mark("page-committed");
    if (event == WEBKIT_LOAD_FINISHED) startup_mark("page-loaded");
}

// The first time the strip is drawn on screen.
gboolean trace_first_draw(GtkWidget* widget, cairo_t*, gpointer) {
    startup_mark("dock-first-drawn");
    g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<gpointer>(trace_first_draw), nullptr);
    return FALSE;
}

int rounded(double v) { return static_cast<int>(std::lround(v)); }

// A picture without a new frame for this long has settled: the slide-in draws one about every
// 16 ms. A renewal that comes between two late frames (a busy machine) is only followed by
// another. A transition says itself when it has drawn its last frame, and is renewed then.
constexpr guint kQuietMs = 50;
// A hidden page draws nothing until the renewal, which must come after the page has taken the
// ribbon away: renewed before, the picture would show the ribbon at once on the next map.
constexpr guint kHiddenQuietMs = 150;
// Long enough for the page's process to draw one frame at the wider size.
constexpr guint kRenewalMs = 60;

// The page's transitions (the slide-in, a hover, a toast) end with their last frame drawn.
constexpr char kTransitionEnded[] = "transitionEnded";
constexpr char kTransitionEndedScript[] =
    "addEventListener('transitionend', () => window.webkit.messageHandlers.transitionEnded.postMessage(''), true);";

WebKitWebView* new_page_view(WebKitUserContentManager* content) {
    GOwned<WebKitUserScript, webkit_user_script_unref> transitions(
        webkit_user_script_new(kTransitionEndedScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr));
    webkit_user_content_manager_add_script(content, transitions.get());
    webkit_user_content_manager_register_script_message_handler(content, kTransitionEnded);
    auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "user-content-manager", content, nullptr));
    GdkRGBA transparent{0, 0, 0, 0};
    webkit_web_view_set_background_color(view, &transparent);
    WebKitSettings* settings = webkit_web_view_get_settings(view);
    // Compositing costs about 50 MB per page and the strip draws nothing that needs it.
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    g_signal_connect(view, "decide-policy", G_CALLBACK(decide_policy), nullptr);
    g_signal_connect(view, "context-menu", G_CALLBACK(no_context_menu), nullptr);
    g_signal_connect(view, "load-changed", G_CALLBACK(trace_page_load), nullptr);
    g_signal_connect_after(view, "draw", G_CALLBACK(trace_first_draw), nullptr);
    return view;
}

// The page's load, the first or one after a crash. WebKit counts a page as shown only when it
// sees the view become shown while the page's process runs; a view shown before (a revealed
// window whose crashed page is loaded again) leaves the page counted as one in the background,
// whose process WebKit then wakes at rest for as long as it lives, to check that it still
// answers. So the view is shown for WebKit right after the load began, also while the window is
// hidden (see hide()), and the page has drawn itself before the first reveal. The first load
// begins before the view is in the window, which shows it once it is.
void load_start_page(WebKitWebView* view) {
    startup_mark("page-load-started");
    GtkWidget* widget = GTK_WIDGET(view);
    bool in_window = gtk_widget_get_parent(widget) != nullptr;
    if (gtk_widget_get_mapped(widget)) gtk_widget_unmap(widget);
    webkit_web_view_load_uri(view, std::string(kUiStartPage).c_str());
    if (in_window) gtk_widget_map(widget);
}

}  // namespace

Result<std::unique_ptr<GtkDockWindow>> GtkDockWindow::create(WebKitUserContentManager* content,
                                                             std::function<void()> on_close) {
    GdkVisual* rgba = gdk_screen_get_rgba_visual(gdk_screen_get_default());
    if (rgba == nullptr) return Error{"the display offers no transparent (RGBA) visual"};
    // The page's processes take longer to start than anything else here: its load begins first,
    // and the window is built while they start.
    WebKitWebView* view = new_page_view(content);
    load_start_page(view);

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_widget_set_visual(window, rgba);
    gtk_widget_set_app_paintable(window, TRUE);
    g_signal_connect(window, "draw", G_CALLBACK(clear_to_transparent), nullptr);

    GtkWindow* w = GTK_WINDOW(window);
    gtk_window_set_title(w, std::string(kDockWindow.title).c_str());
    gtk_window_set_role(w, std::string(kDockWindow.label).c_str());
    gtk_window_set_decorated(w, FALSE);
    gtk_window_set_keep_above(w, TRUE);
    gtk_window_set_skip_taskbar_hint(w, TRUE);
    gtk_window_set_skip_pager_hint(w, TRUE);
    gtk_window_set_focus_on_map(w, FALSE);  // shown without taking the focus, yet focusable by a click
    gtk_window_set_default_size(w, static_cast<int>(kDockWindow.initial_width),
                                static_cast<int>(kDockWindow.initial_height));
    gtk_window_move(w, kDockWindow.initial_x, kDockWindow.initial_y);

    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
    gtk_widget_show(GTK_WIDGET(view));
    gtk_widget_realize(window);
    gtk_widget_map(GTK_WIDGET(view));  // after its load began (see load_start_page)
    // In a Wayland session the compositor manages X windows too, and a tiling one places them
    // itself: an unmanaged (override-redirect) window keeps the place and the stacking we give it.
    GdkWindow* gdk = gtk_widget_get_window(window);
    if (gdk != nullptr && GDK_IS_X11_WINDOW(gdk) && is_xwayland(GDK_WINDOW_XDISPLAY(gdk))) {
        gdk_window_set_override_redirect(gdk, TRUE);
    }
    return std::unique_ptr<GtkDockWindow>(new GtkDockWindow(window, view, std::move(on_close)));
}

GtkDockWindow::GtkDockWindow(GtkWidget* window, WebKitWebView* view, std::function<void()> on_close)
    : window_(window), view_(view), on_close_(std::move(on_close)) {
    g_signal_connect(window_, "configure-event", G_CALLBACK(on_configure), this);
    g_signal_connect(window_, "delete-event", G_CALLBACK(on_delete), this);
    g_signal_connect_after(view_, "draw", G_CALLBACK(on_view_drawn), this);
    g_signal_connect(view_, "web-process-terminated", G_CALLBACK(on_page_crashed), this);
    g_signal_connect(webkit_web_view_get_user_content_manager(view_),
                     (std::string("script-message-received::") + kTransitionEnded).c_str(),
                     G_CALLBACK(on_transition_ended), this);
}

gboolean GtkDockWindow::start_loading(gpointer self) {
    auto* window = static_cast<GtkDockWindow*>(self);
    window->pending_load_ = 0;
    load_start_page(window->view_);
    return G_SOURCE_REMOVE;
}

// A crashed page would leave an empty strip: load it again, at once unless it keeps crashing.
void GtkDockWindow::on_page_crashed(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self) {
    auto* window = static_cast<GtkDockWindow*>(self);
    if (window->pending_load_ != 0) return;  // a reload is already waiting
    auto wait = window->crash_reloads_.wait_after_crash();
    if (wait.count() == 0) {
        start_loading(window);
        return;
    }
    report(crash_wait_report(wait));
    window->pending_load_ = g_timeout_add_full(G_PRIORITY_DEFAULT, static_cast<guint>(wait.count()), start_loading,
                                               window, nullptr);
}

gboolean GtkDockWindow::on_delete(GtkWidget*, GdkEvent*, gpointer self) {
    // Closing the dock hides it; Quit stays in the tray's menu.
    auto* window = static_cast<GtkDockWindow*>(self);
    if (window->on_close_) window->on_close_();
    return TRUE;
}

gboolean GtkDockWindow::on_configure(GtkWidget* widget, GdkEventConfigure* event, gpointer self) {
    // Where the window really is, which a window manager may have chosen differently from what
    // was asked: GDK reports a toplevel's position on the root window, in logical pixels.
    double scale = gtk_widget_get_scale_factor(widget);
    WindowRect real{rounded(event->x * scale), rounded(event->y * scale),
                    static_cast<std::uint32_t>(std::max(1, rounded(event->width * scale))),
                    static_cast<std::uint32_t>(std::max(1, rounded(event->height * scale)))};
    auto* window = static_cast<GtkDockWindow*>(self);
    std::lock_guard lock(window->rect_lock_);
    window->rect_ = real;
    return FALSE;
}

// WebKitGTK 2.50 draws the page without compositing by blending each partial update into the
// view's backing store instead of replacing those pixels (fixed upstream later), so see-through
// pixels keep whatever an earlier frame of the slide-in put there, and the card's translucent
// colour and shadow darken with every frame (a slide-in, a hover, a toast, a ribbon that grows).
// A new view size makes WebKit start a new backing store from one whole frame: once the picture
// has settled after such updates, the view grows by a pixel for a moment.
// Compositing would avoid the blending too, but costs the page's process about 55 MB and slows
// the first reveal.
void GtkDockWindow::wait_for_settled_picture() {
    if (pending_settle_ != 0) g_source_remove(pending_settle_);
    pending_settle_ = g_timeout_add(shown_ ? kQuietMs : kHiddenQuietMs, renew_picture, this);
}

gboolean GtkDockWindow::on_view_drawn(GtkWidget* view, cairo_t* cr, gpointer self) {
    // The page's updates (a slide-in, a hover, a toast) are drawn as the parts they changed. A
    // draw of the whole visible view is a new backing store's first frame (a renewal's own, a new
    // size) or comes with a reveal or a change, which ask for a renewal themselves. Telling them
    // apart by the area, not by the time, holds on a busy machine, where the page's frames come
    // late and unevenly.
    auto* window = static_cast<GtkDockWindow*>(self);
    if (!window->shown_) return FALSE;
    GtkAllocation own;
    gtk_widget_get_allocation(view, &own);
    GdkRectangle visible{0, 0, own.width, own.height};
    GdkRectangle in_window{-own.x, -own.y, gtk_widget_get_allocated_width(window->window_),
                           gtk_widget_get_allocated_height(window->window_)};
    gdk_rectangle_intersect(&visible, &in_window, &visible);
    GdkRectangle drawn;
    if (!gdk_cairo_get_clip_rectangle(cr, &drawn)) return FALSE;
    GdkRectangle covered;
    gdk_rectangle_intersect(&drawn, &visible, &covered);
    if (!gdk_rectangle_equal(&covered, &visible)) window->wait_for_settled_picture();
    return FALSE;
}

// Renewed at once, rather than after the quiet period that would tell the same. Only a shown
// picture: a hidden one waits for the page to have taken the ribbon away.
void GtkDockWindow::on_transition_ended(WebKitUserContentManager*, WebKitJavascriptResult*, gpointer self) {
    auto* window = static_cast<GtkDockWindow*>(self);
    if (!window->shown_ || window->pending_settle_ == 0) return;
    g_source_remove(window->pending_settle_);
    renew_picture(window);
}

gboolean GtkDockWindow::renew_picture(gpointer self) {
    auto* window = static_cast<GtkDockWindow*>(self);
    window->pending_settle_ = 0;
    window->grow_view();
    if (window->pending_restore_ != 0) g_source_remove(window->pending_restore_);
    window->pending_restore_ = g_timeout_add(kRenewalMs, end_renewal, self);
    return G_SOURCE_REMOVE;
}

void GtkDockWindow::grow_view() {
    GtkWidget* view = GTK_WIDGET(view_);
    GtkAllocation grown;
    gtk_widget_get_allocation(view, &grown);
    // Across the strip, on the side away from the screen edge: the page holds its card to that
    // edge and centres it along the strip, so it stays where it is. On the right edge the view
    // grows leftwards, and the frame shown until the page's next one sits a pixel to the left.
    if (grown.width >= grown.height) {
        grown.height += 1;
    } else {
        if (on_right_half()) grown.x -= 1;
        grown.width += 1;
    }
    gtk_widget_size_allocate(view, &grown);
}

bool GtkDockWindow::on_right_half() const {
    GdkWindow* gdk = gtk_widget_get_window(window_);
    if (gdk == nullptr) return false;
    GdkRectangle monitor;
    gdk_monitor_get_geometry(gdk_display_get_monitor_at_window(gdk_window_get_display(gdk), gdk), &monitor);
    int x = 0;
    int y = 0;
    gdk_window_get_origin(gdk, &x, &y);
    return 2 * x + gdk_window_get_width(gdk) > 2 * monitor.x + monitor.width;
}

gboolean GtkDockWindow::end_renewal(gpointer self) {
    auto* window = static_cast<GtkDockWindow*>(self);
    window->pending_restore_ = 0;
    gtk_widget_queue_resize(GTK_WIDGET(window->view_));  // back to the window's own size
    return G_SOURCE_REMOVE;
}

GtkDockWindow::~GtkDockWindow() {
    if (pending_load_ != 0) g_source_remove(pending_load_);
    if (pending_settle_ != 0) g_source_remove(pending_settle_);
    if (pending_restore_ != 0) g_source_remove(pending_restore_);
    g_signal_handlers_disconnect_by_data(webkit_web_view_get_user_content_manager(view_), this);
    gtk_widget_destroy(window_);
}

std::optional<WindowRect> GtkDockWindow::outer_rect() {
    std::lock_guard lock(rect_lock_);
    return rect_;
}

void GtkDockWindow::place(const WindowRect& rect) {
    {
        std::lock_guard lock(rect_lock_);
        rect_ = rect;
    }
    run_on_ui_thread([this, rect] { apply(rect); });
}

void GtkDockWindow::apply(const WindowRect& rect) {
    // GTK counts in logical pixels when a scale is set; X11 always in physical ones. Tell GTK for
    // its own bookkeeping, then set the exact rectangle through X11.
    double scale = gtk_widget_get_scale_factor(window_);
    GtkWindow* w = GTK_WINDOW(window_);
    gtk_window_move(w, rounded(rect.x / scale), rounded(rect.y / scale));
    gtk_window_resize(w, std::max(1, rounded(rect.width / scale)), std::max(1, rounded(rect.height / scale)));
    GdkWindow* gdk = gtk_widget_get_window(window_);
    if (gdk != nullptr && GDK_IS_X11_WINDOW(gdk)) {
        XMoveResizeWindow(GDK_WINDOW_XDISPLAY(gdk), GDK_WINDOW_XID(gdk), rect.x, rect.y, std::max(1u, rect.width),
                          std::max(1u, rect.height));
    }
}

void GtkDockWindow::show_topmost() {
    run_on_ui_thread([this] {
        gtk_window_set_keep_above(GTK_WINDOW(window_), TRUE);
        // Hidden too briefly for the hidden picture's renewal (see hide()) to have begun: it is
        // made now, so that the first picture shown is a new one here too.
        if (!shown_ && pending_settle_ != 0) {
            g_source_remove(pending_settle_);
            pending_settle_ = 0;
            grow_view();
            gtk_widget_queue_resize(GTK_WIDGET(view_));
        }
        GdkWindow* own = gtk_widget_get_window(window_);
        if (own != nullptr && gtk_widget_get_mapped(window_)) {
            gdk_window_show(own);
        } else {
            gtk_widget_show(window_);  // the first time
        }
        shown_ = true;
        // Without a window manager nothing keeps it above: raise it ourselves.
        if (GdkWindow* gdk = gtk_widget_get_window(window_)) gdk_window_raise(gdk);
        wait_for_settled_picture();
    });
}

void GtkDockWindow::renew_picture_once_settled() {
    run_on_ui_thread([this] {
        if (shown_) wait_for_settled_picture();
    });
}

void GtkDockWindow::hide() {
    run_on_ui_thread([this] {
        // Only the X window goes: for WebKit the view stays shown, so the page is never sent to
        // the background, whose way back cost each reveal about 12 ms. Unmapped, it draws only
        // for a new view size, and its picture still holds the ribbon: the renewal that follows
        // the quiet period draws the page hidden, at a pixel more, and the size it goes back to
        // is applied with the next map, which so starts from a new, see-through picture.
        shown_ = false;
        if (GdkWindow* own = gtk_widget_get_window(window_)) gdk_window_hide(own);
        wait_for_settled_picture();
    });
}

}  // namespace ostavel
