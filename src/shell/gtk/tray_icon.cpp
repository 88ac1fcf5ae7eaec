// GtkStatusIcon is deprecated in GTK 3 but is the one API that speaks XEmbed, which every X11
// tray host understands and which delivers the left click (app indicators do not).
#define GDK_DISABLE_DEPRECATION_WARNINGS
#include "shell/gtk/tray_icon.h"

#include <gtk/gtk.h>

namespace ostavel {

struct GtkTrayIcon::Widgets {
    GtkStatusIcon* icon = nullptr;
    GtkWidget* menu = nullptr;
};

namespace {

struct ItemCall {
    const TrayIconSetup* setup;
    std::string id;
};

// Null when the bytes do not decode: the icon then has no image.
GdkPixbuf* decoded_image(std::string_view png) {
    if (png.empty()) return nullptr;
    GInputStream* stream = g_memory_input_stream_new_from_data(png.data(), static_cast<gssize>(png.size()), nullptr);
    GdkPixbuf* image = gdk_pixbuf_new_from_stream(stream, nullptr, nullptr);
    g_object_unref(stream);
    return image;
}

}  // namespace

GtkTrayIcon::GtkTrayIcon(TrayIconSetup setup) : setup_(std::move(setup)), widgets_(std::make_unique<Widgets>()) {}

Result<std::unique_ptr<GtkTrayIcon>> GtkTrayIcon::create(TrayIconSetup setup) {
    std::unique_ptr<GtkTrayIcon> tray(new GtkTrayIcon(std::move(setup)));
    Widgets& w = *tray->widgets_;
    const TrayIconSetup* kept = &tray->setup_;

    w.menu = gtk_menu_new();
    g_object_ref_sink(w.menu);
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
        gtk_menu_shell_append(GTK_MENU_SHELL(w.menu), entry);
    }
    gtk_widget_show_all(w.menu);

    GdkPixbuf* image = decoded_image(kept->png);
    w.icon = image != nullptr ? gtk_status_icon_new_from_pixbuf(image) : gtk_status_icon_new();
    if (image != nullptr) g_object_unref(image);
    if (w.icon == nullptr) return Error{"the tray icon could not be created"};
    gtk_status_icon_set_tooltip_text(w.icon, kept->tooltip.c_str());
    gtk_status_icon_set_title(w.icon, kept->tooltip.c_str());
    // "activate" is a left click; the menu opens only on the right button.
    g_signal_connect(w.icon, "activate", G_CALLBACK(+[](GtkStatusIcon*, gpointer data) {
                         static_cast<const TrayIconSetup*>(data)->on_left_click();
                     }),
                     const_cast<TrayIconSetup*>(kept));
    g_signal_connect(w.icon, "popup-menu", G_CALLBACK(+[](GtkStatusIcon*, guint, guint, gpointer menu) {
                         gtk_menu_popup_at_pointer(GTK_MENU(menu), nullptr);
                     }),
                     w.menu);
    gtk_status_icon_set_visible(w.icon, TRUE);
    return tray;
}

GtkTrayIcon::~GtkTrayIcon() {
    if (widgets_->icon != nullptr) g_object_unref(widgets_->icon);
    if (widgets_->menu != nullptr) {
        gtk_widget_destroy(widgets_->menu);
        g_object_unref(widgets_->menu);
    }
}

}  // namespace ostavel
