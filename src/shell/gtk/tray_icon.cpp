// GtkStatusIcon is deprecated in GTK 3 but is the one API that speaks XEmbed, which every X11
// tray host understands and which delivers the left click (app indicators do not).
#define GDK_DISABLE_DEPRECATION_WARNINGS
#include "shell/gtk/tray_icon.h"

#include "platform/linux/glib_owned.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <string>

namespace ostavel {

struct GtkTrayIcon::Widgets {
    GObjectPtr<GtkStatusIcon> icon;
    GObjectPtr<GtkWidget> menu;  // sunk, so that it lives until we destroy it

    ~Widgets() {
        if (menu) gtk_widget_destroy(menu.get());
    }
};

namespace {

struct ItemCall {
    const TrayIconSetup* setup;
    std::string id;
};

// Null when the bytes do not decode: the icon then has no image.
GObjectPtr<GdkPixbuf> decoded_image(std::string_view png) {
    if (png.empty()) return nullptr;
    GObjectPtr<GInputStream> stream(
        g_memory_input_stream_new_from_data(png.data(), static_cast<gssize>(png.size()), nullptr));
    return GObjectPtr<GdkPixbuf>(gdk_pixbuf_new_from_stream(stream.get(), nullptr, nullptr));
}

// A button pressed on the icon and released elsewhere is no click: the release still comes to
// the icon, which holds the pointer while the button is down. Measured on the event's own window:
// the status icon's geometry lags each embedding (a tray that restarted), and reads 1 × 1 at first.
bool released_over(const GdkEventButton* event) {
    if (event->window == nullptr) return true;
    return event->x >= 0 && event->y >= 0 && event->x < gdk_window_get_width(event->window) &&
           event->y < gdk_window_get_height(event->window);
}

}  // namespace

bool GtkTrayIcon::tray_present() {
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr || !GDK_IS_X11_DISPLAY(display)) return false;
    GdkScreen* screen = gdk_display_get_default_screen(display);
    std::string selection = "_NET_SYSTEM_TRAY_S" + std::to_string(gdk_x11_screen_get_screen_number(screen));
    Display* x = GDK_DISPLAY_XDISPLAY(display);
    return XGetSelectionOwner(x, XInternAtom(x, selection.c_str(), False)) != None;
}

GtkTrayIcon::GtkTrayIcon(TrayIconSetup setup) : setup_(std::move(setup)), widgets_(std::make_unique<Widgets>()) {}

Result<std::unique_ptr<GtkTrayIcon>> GtkTrayIcon::create(TrayIconSetup setup, bool shown) {
    std::unique_ptr<GtkTrayIcon> tray(new GtkTrayIcon(std::move(setup)));
    Widgets& w = *tray->widgets_;
    const TrayIconSetup* kept = &tray->setup_;

    w.menu.reset(GTK_WIDGET(g_object_ref_sink(gtk_menu_new())));
    for (const auto& item : kept->menu) {
        GtkWidget* entry =
            item.id.empty() ? gtk_separator_menu_item_new() : gtk_menu_item_new_with_label(item.text.c_str());
        if (entry == nullptr) return Error{"the tray menu item \"" + item.text + "\" could not be created"};
        if (!item.id.empty()) {
            g_signal_connect_data(
                entry, "activate", G_CALLBACK(+[](GtkMenuItem*, gpointer data) {
                    auto* call = static_cast<ItemCall*>(data);
                    call->setup->on_menu_item(call->id);
                }),
                new ItemCall{kept, item.id}, [](gpointer data, GClosure*) { delete static_cast<ItemCall*>(data); },
                GConnectFlags{});
        }
        gtk_menu_shell_append(GTK_MENU_SHELL(w.menu.get()), entry);
    }
    gtk_widget_show_all(w.menu.get());

    GObjectPtr<GdkPixbuf> image = decoded_image(kept->png);
    w.icon.reset(image ? gtk_status_icon_new_from_pixbuf(image.get()) : gtk_status_icon_new());
    if (!w.icon) return Error{"the tray icon could not be created"};
    // A new icon is shown; hiding and showing it again before it is mapped upsets GDK.
    if (!shown) gtk_status_icon_set_visible(w.icon.get(), FALSE);
    gtk_status_icon_set_tooltip_text(w.icon.get(), kept->tooltip.c_str());
    gtk_status_icon_set_title(w.icon.get(), kept->tooltip.c_str());
    // Both buttons act on the release, as a click does everywhere else: "activate" and
    // "popup-menu" would fire on the press.
    g_signal_connect(w.icon.get(), "button-release-event",
                     G_CALLBACK(+[](GtkStatusIcon*, GdkEventButton* event, gpointer data) -> gboolean {
                         auto* self = static_cast<GtkTrayIcon*>(data);
                         if (event->type != GDK_BUTTON_RELEASE || !released_over(event)) return FALSE;
                         if (event->button == GDK_BUTTON_PRIMARY) self->setup_.on_left_click();
                         if (event->button == GDK_BUTTON_SECONDARY) {
                             gtk_menu_popup_at_pointer(GTK_MENU(self->widgets_->menu.get()),
                                                       reinterpret_cast<GdkEvent*>(event));
                         }
                         return TRUE;
                     }),
                     tray.get());
    // Swallows the press so that GtkStatusIcon does not act on it itself.
    g_signal_connect(w.icon.get(), "button-press-event",
                     G_CALLBACK(+[](GtkStatusIcon*, GdkEventButton*, gpointer) -> gboolean { return TRUE; }), nullptr);
    return tray;
}

void GtkTrayIcon::set_shown(bool shown) { gtk_status_icon_set_visible(widgets_->icon.get(), shown); }

GtkTrayIcon::~GtkTrayIcon() = default;

}  // namespace ostavel
