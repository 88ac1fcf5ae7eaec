/*
 * Puts a tray icon and its menu on the session bus as two exported objects and answers the tray's
 * calls on them. One Bus record holds what the handlers share, and they reach it through a raw
 * pointer. The order of setup matters: values and handlers are in place before the objects are
 * exported, and the bus name is settled before the watch starts, because registration sends that
 * name. A menu click comes back as an entry number, which is turned into an item id for the
 * setup's callback. Teardown cuts the watch and the handlers before the record goes.
 */
#include "shell/gtk/status_notifier_icon.h"

#include "core/diagnostics.h"
#include "platform/linux/glib_owned.h"
#include "shell/gtk/status_notifier_menu.h"
#include "status_notifier_interfaces.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gio/gio.h>

#include <unistd.h>

namespace ostavel {
namespace {

constexpr const char* kWatcherName = "org.kde.StatusNotifierWatcher";
constexpr const char* kItemPath = "/StatusNotifierItem";
constexpr const char* kMenuPath = "/MenuBar";

// The menu never changes, so its layout keeps its first revision.
constexpr guint32 kLayoutRevision = 1;

// Returns a floating variant, which the property setter or the enclosing tuple takes over, so
// callers must not release it.
GVariant* no_pixmaps() { return g_variant_new_array(G_VARIANT_TYPE("(iiay)"), nullptr, 0); }

// The 32 × 32 image as the item protocol's a(iiay); empty when there is none or it does not decode.
GVariant* icon_pixmaps(std::string_view png) {
    // Each way out ends the builder, so the caller gets a well-typed array even without an image,
    // and the builder's memory is not leaked.
    GVariantBuilder pixmaps;
    g_variant_builder_init(&pixmaps, G_VARIANT_TYPE("a(iiay)"));
    if (png.empty()) return g_variant_builder_end(&pixmaps);
    // The stream borrows the bytes of `png`. That is enough because the image is decoded in full
    // before this function returns.
    GObjectPtr<GInputStream> stream(
        g_memory_input_stream_new_from_data(png.data(), static_cast<gssize>(png.size()), nullptr));
    GObjectPtr<GdkPixbuf> image(gdk_pixbuf_new_from_stream(stream.get(), nullptr, nullptr));
    if (!image) return g_variant_builder_end(&pixmaps);
    int width = gdk_pixbuf_get_width(image.get());
    int height = gdk_pixbuf_get_height(image.get());
    guint length = 0;
    // The real byte count goes along with the sizes, so that argb_pixels can refuse an image whose
    // rows would run past the buffer.
    const guint8* bytes = gdk_pixbuf_get_pixels_with_length(image.get(), &length);
    auto argb = argb_pixels({bytes, length}, width, height, gdk_pixbuf_get_rowstride(image.get()),
                            gdk_pixbuf_get_n_channels(image.get()));
    if (argb) {
        // The array copies the bytes, so it may outlive `argb`. A 32 × 32 image gives 32 × 32 × 4
        // = 4096 of them.
        GVariant* data = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, argb->data(), argb->size(), 1);
        g_variant_builder_add(&pixmaps, "(ii@ay)", width, height, data);
    }
    return g_variant_builder_end(&pixmaps);
}

// No names asked for means every property.
bool wanted(const gchar* const* names, const char* name) {
    // The null tests come first because g_strv_contains needs a real list. A list holding just
    // "label" makes this true for "label" and false for "enabled".
    return names == nullptr || names[0] == nullptr || g_strv_contains(names, name);
}

// What the tray reads of the item and of its menu; none of it changes while the program runs.
void describe(OstavelStatusNotifierItem* item, OstavelDbusMenu* menu, const TrayIconSetup& setup) {
    // Runs before the objects are exported, so the first read by a tray already finds these
    // values. The setters copy the strings, so the borrowed `tooltip` pointer need not last.
    const char* tooltip = setup.tooltip.c_str();
    ostavel_status_notifier_item_set_category(item, "ApplicationStatus");
    ostavel_status_notifier_item_set_id(item, "ostavel");
    ostavel_status_notifier_item_set_title(item, tooltip);
    ostavel_status_notifier_item_set_status(item, "Active");
    ostavel_status_notifier_item_set_window_id(item, 0);
    ostavel_status_notifier_item_set_icon_name(item, "");
    ostavel_status_notifier_item_set_icon_pixmap(item, icon_pixmaps(setup.png));
    ostavel_status_notifier_item_set_overlay_icon_name(item, "");
    ostavel_status_notifier_item_set_overlay_icon_pixmap(item, no_pixmaps());
    ostavel_status_notifier_item_set_attention_icon_name(item, "");
    ostavel_status_notifier_item_set_attention_icon_pixmap(item, no_pixmaps());
    ostavel_status_notifier_item_set_attention_movie_name(item, "");
    // The four fields are icon name, icon image, title and description. The text goes in as the
    // title and the rest stay empty; "@" inserts the ready-made array and takes its floating
    // reference.
    ostavel_status_notifier_item_set_tool_tip(item, g_variant_new("(s@a(iiay)ss)", "", no_pixmaps(), tooltip, ""));
    // A left click is Activate; the tray shows the menu itself.
    ostavel_status_notifier_item_set_item_is_menu(item, FALSE);
    ostavel_status_notifier_item_set_menu(item, kMenuPath);

    const gchar* const no_folders[] = {nullptr};
    ostavel_dbus_menu_set_version(menu, 3);
    ostavel_dbus_menu_set_text_direction(menu, "ltr");
    ostavel_dbus_menu_set_status(menu, "normal");
    ostavel_dbus_menu_set_icon_theme_path(menu, no_folders);
}

}  // namespace

// The user data of the signal handlers and of the watcher callbacks. It lives on the heap behind
// bus_, so its address holds for as long as the icon does.
struct StatusNotifierIcon::Bus {
    GObjectPtr<GDBusConnection> connection;
    GObjectPtr<OstavelStatusNotifierItem> item;
    GObjectPtr<OstavelDbusMenu> menu;
    // Zero until the watch begins, which is how the destructor tells an icon whose creation failed
    // early.
    guint watcher_watch = 0;
    std::string name;  // the bus name the watcher is told
    // Kept whole because select looks numbers up in setup.menu. `entries` is numbered from that
    // same list, so changing one without the other would make a click pick the wrong item.
    TrayIconSetup setup;
    // Called without a test for emptiness, so it must hold a function, as must the two click
    // callbacks in `setup`.
    WatcherChange on_watcher_change;
    std::vector<MenuEntry> entries;

    // Gives null for the root as well, since items are numbered from 1. Callers that accept the
    // root therefore test for kMenuRoot themselves.
    const MenuEntry* entry(std::int32_t number) const {
        for (const auto& e : entries) {
            if (e.number == number) return &e;
        }
        return nullptr;
    }

    // The properties of entry `number` (the root included) that `names` asks for.
    GVariant* entry_properties(std::int32_t number, const gchar* const* names) const {
        // An unknown number yields an empty dictionary, not an error; callers that must tell the
        // two apart check the number first or look for a missing value.
        GVariantBuilder properties;
        g_variant_builder_init(&properties, G_VARIANT_TYPE("a{sv}"));
        // The root has no label. This property is what tells the tray that children hang below it.
        if (number == kMenuRoot) {
            if (wanted(names, "children-display")) {
                g_variant_builder_add(&properties, "{sv}", "children-display", g_variant_new_string("submenu"));
            }
        } else if (const MenuEntry* e = entry(number); e != nullptr && e->separator) {
            if (wanted(names, "type"))
                g_variant_builder_add(&properties, "{sv}", "type", g_variant_new_string("separator"));
        } else if (e != nullptr) {
            if (wanted(names, "label")) {
                g_variant_builder_add(&properties, "{sv}", "label", g_variant_new_string(e->label.c_str()));
            }
            if (wanted(names, "enabled"))
                g_variant_builder_add(&properties, "{sv}", "enabled", g_variant_new_boolean(TRUE));
            if (wanted(names, "visible"))
                g_variant_builder_add(&properties, "{sv}", "visible", g_variant_new_boolean(TRUE));
        }
        return g_variant_builder_end(&properties);
    }

    // Depth 0 gives the entry alone and depth 1 adds its children; -1 means no limit and passes
    // the same test, being nonzero. Only the root has children, so the recursion ends one level
    // down: GetLayout(0, -1) calls this for each item with depth -2, which adds nothing more.
    GVariant* layout(std::int32_t number, gint32 depth, const gchar* const* names) const {
        GVariantBuilder children;
        g_variant_builder_init(&children, G_VARIANT_TYPE("av"));
        if (number == kMenuRoot && depth != 0) {
            // Each child is boxed as a variant because a D-Bus signature cannot describe a type
            // that contains itself.
            for (const auto& e : entries) g_variant_builder_add(&children, "v", layout(e.number, depth - 1, names));
        }
        // Passing the builder for "av" also ends it, so it needs no g_variant_builder_end.
        return g_variant_new("(i@a{sv}av)", number, entry_properties(number, names), &children);
    }

    // The one way from a menu event to the program. Hovering, opening, separators and the root
    // yield no id in selected_item and stop here.
    void select(std::int32_t number, const char* event) const {
        if (auto id = selected_item(setup.menu, number, event)) setup.on_menu_item(*id);
    }

    // Does not wait for the answer, so a slow tray cannot hold up the main loop. The callback gets
    // no Bus pointer, because the answer may come after the icon is gone.
    void register_with_watcher() {
        g_dbus_connection_call(connection.get(), kWatcherName, "/StatusNotifierWatcher", kWatcherName,
                               "RegisterStatusNotifierItem", g_variant_new("(s)", name.c_str()), nullptr,
                               G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &Bus::registered, nullptr);
    }

    // A refusal is reported and nothing is undone: the objects stay exported, and the next watcher
    // to start is asked again.
    static void registered(GObject* source, GAsyncResult* result, gpointer) {
        GErrorPtr error;
        GVariantPtr reply(g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, out(error)));
        if (!reply) report(std::string("the tray did not take the icon: ") + error->message);
    }
};

namespace {

using Bus = StatusNotifierIcon::Bus;

// The item's methods. The tray calls Activate for a left click, once the button is released; the
// menu is the tray's own business (ItemIsMenu is false), so the others do nothing.

gboolean on_activate(OstavelStatusNotifierItem* item, GDBusMethodInvocation* invocation, gint, gint, gpointer data) {
    // Completing the call uses up the invocation, so it happens exactly once per call. It comes
    // before the callback, so the tray does not wait for whatever the click sets off.
    ostavel_status_notifier_item_complete_activate(item, invocation);
    static_cast<Bus*>(data)->setup.on_left_click();
    return TRUE;
}

// An answer is due even where nothing happens: without one the caller waits until its timeout.
// TRUE says the call was handled; FALSE would make GDBus answer with an unknown-method error.
gboolean on_context_menu(OstavelStatusNotifierItem* item, GDBusMethodInvocation* invocation, gint, gint, gpointer) {
    ostavel_status_notifier_item_complete_context_menu(item, invocation);
    return TRUE;
}

gboolean on_secondary_activate(OstavelStatusNotifierItem* item, GDBusMethodInvocation* invocation, gint, gint,
                               gpointer) {
    ostavel_status_notifier_item_complete_secondary_activate(item, invocation);
    return TRUE;
}

gboolean on_scroll(OstavelStatusNotifierItem* item, GDBusMethodInvocation* invocation, gint, const gchar*, gpointer) {
    ostavel_status_notifier_item_complete_scroll(item, invocation);
    return TRUE;
}

// The menu's methods.

gboolean on_get_layout(OstavelDbusMenu* menu, GDBusMethodInvocation* invocation, gint parent, gint depth,
                       const gchar* const* names, gpointer data) {
    // The number is checked here because layout would describe an unknown entry as one without
    // properties.
    auto* bus = static_cast<Bus*>(data);
    if (parent != kMenuRoot && bus->entry(parent) == nullptr) {
        g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_INVALID_ARGS, "no menu entry %d",
                                              parent);
        return TRUE;
    }
    ostavel_dbus_menu_complete_get_layout(menu, invocation, kLayoutRevision, bus->layout(parent, depth, names));
    return TRUE;
}

gboolean on_get_group_properties(OstavelDbusMenu* menu, GDBusMethodInvocation* invocation, GVariant* ids,
                                 const gchar* const* names, gpointer data) {
    // Unknown numbers are left out of the answer instead of failing the whole call: for 1 and 99
    // in a menu of three items, entry 1 alone comes back.
    auto* bus = static_cast<Bus*>(data);
    GVariantBuilder found;
    g_variant_builder_init(&found, G_VARIANT_TYPE("a(ia{sv})"));
    for (gsize i = 0; i < g_variant_n_children(ids); ++i) {
        gint32 number = 0;
        g_variant_get_child(ids, i, "i", &number);
        if (number == kMenuRoot || bus->entry(number) != nullptr) {
            g_variant_builder_add(&found, "(i@a{sv})", number, bus->entry_properties(number, names));
        }
    }
    ostavel_dbus_menu_complete_get_group_properties(menu, invocation, g_variant_builder_end(&found));
    return TRUE;
}

gboolean on_get_property(OstavelDbusMenu* menu, GDBusMethodInvocation* invocation, gint number, const gchar* name,
                         gpointer data) {
    // Asks for the one property through the same path as the group call, so both give the same
    // values. An unknown entry and a property the entry lacks both end as a missing value, hence
    // one error for the two.
    const gchar* const names[] = {name, nullptr};
    // The dictionary is floating and the lookup does not take it over, so it is sunk here to be
    // released on return.
    GVariantPtr properties(g_variant_ref_sink(static_cast<Bus*>(data)->entry_properties(number, names)));
    GVariantPtr value(g_variant_lookup_value(properties.get(), name, nullptr));
    if (!value) {
        g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_INVALID_ARGS,
                                              "no property %s on menu entry %d", name, number);
        return TRUE;
    }
    ostavel_dbus_menu_complete_get_property(menu, invocation, g_variant_new_variant(value.get()));
    return TRUE;
}

gboolean on_event(OstavelDbusMenu* menu, GDBusMethodInvocation* invocation, gint number, const gchar* event,
                  GVariant*, guint, gpointer data) {
    // Answer first: "quit" ends the event loop, and the caller should not wait in vain.
    ostavel_dbus_menu_complete_event(menu, invocation);
    static_cast<Bus*>(data)->select(number, event);
    return TRUE;
}

gboolean on_event_group(OstavelDbusMenu* menu, GDBusMethodInvocation* invocation, GVariant* events, gpointer data) {
    // Works in three steps: sort the events, answer, then act. With three items, events for 2 and
    // 99 are answered with the error list [99], and then entry 2 is selected.
    auto* bus = static_cast<Bus*>(data);
    GVariantBuilder errors;
    g_variant_builder_init(&errors, G_VARIANT_TYPE("ai"));
    // Holds copies of the event names, because "&s" lends a pointer into `events`, which belongs
    // to the invocation and may be freed once that is answered.
    std::vector<std::pair<std::int32_t, std::string>> selected;
    for (gsize i = 0; i < g_variant_n_children(events); ++i) {
        gint32 number = 0;
        const char* event = nullptr;
        g_variant_get_child(events, i, "(i&svu)", &number, &event, nullptr, nullptr);
        // The root is a valid target and so no error, though selecting it later does nothing.
        if (number != kMenuRoot && bus->entry(number) == nullptr) {
            g_variant_builder_add(&errors, "i", number);
        } else {
            selected.emplace_back(number, event);
        }
    }
    ostavel_dbus_menu_complete_event_group(menu, invocation, g_variant_builder_end(&errors));
    for (const auto& [number, event] : selected) bus->select(number, event.c_str());
    return TRUE;
}

gboolean on_about_to_show(OstavelDbusMenu* menu, GDBusMethodInvocation* invocation, gint, gpointer) {
    // FALSE means the layout the tray already has is still good, so it need not fetch it again.
    ostavel_dbus_menu_complete_about_to_show(menu, invocation, FALSE);
    return TRUE;
}

gboolean on_about_to_show_group(OstavelDbusMenu* menu, GDBusMethodInvocation* invocation, GVariant*, gpointer) {
    // The two lists are the entries to refresh and the numbers in error; both are sent empty.
    ostavel_dbus_menu_complete_about_to_show_group(menu, invocation,
                                                   g_variant_new_array(G_VARIANT_TYPE_INT32, nullptr, 0),
                                                   g_variant_new_array(G_VARIANT_TYPE_INT32, nullptr, 0));
    return TRUE;
}

// On failure `error` is filled in, which create relies on for its message.
bool publish(gpointer skeleton, GDBusConnection* connection, const char* path, GErrorPtr& error) {
    return g_dbus_interface_skeleton_export(G_DBUS_INTERFACE_SKELETON(skeleton), connection, path, out(error));
}

// Matches handlers by their user data, so `bus` must be the pointer they were connected with. The
// connection is null when the export failed or was not reached, as for the menu when the item's
// export fails, and unexporting then would draw a GLib warning.
void withdraw(gpointer skeleton, Bus* bus) {
    g_signal_handlers_disconnect_by_data(skeleton, bus);
    auto* published = G_DBUS_INTERFACE_SKELETON(skeleton);
    if (g_dbus_interface_skeleton_get_connection(published) != nullptr) g_dbus_interface_skeleton_unexport(published);
}

}  // namespace

// Blocks until the bus answers. The question does not start a watcher, and a failed call counts as
// none present.
bool StatusNotifierIcon::watcher_present(GDBusConnection* bus) {
    if (bus == nullptr) return false;
    GVariantPtr reply(g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
        g_variant_new("(s)", kWatcherName), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr));
    if (!reply) return false;
    gboolean owned = FALSE;
    g_variant_get(reply.get(), "(b)", &owned);
    return owned;
}

StatusNotifierIcon::StatusNotifierIcon() : bus_(std::make_unique<Bus>()) {}

Result<std::unique_ptr<StatusNotifierIcon>> StatusNotifierIcon::create(GDBusConnection* connection,
                                                                       TrayIconSetup setup,
                                                                       WatcherChange on_watcher_change) {
    // Owned from the start, so an early error return runs the destructor on the half-built icon.
    std::unique_ptr<StatusNotifierIcon> icon(new StatusNotifierIcon());
    Bus& bus = *icon->bus_;
    bus.connection.reset(G_DBUS_CONNECTION(g_object_ref(connection)));
    // Must come before the move on the next line, which empties `setup`.
    bus.entries = menu_entries(setup.menu);
    bus.setup = std::move(setup);
    bus.on_watcher_change = std::move(on_watcher_change);
    bus.item.reset(ostavel_status_notifier_item_skeleton_new());
    bus.menu.reset(ostavel_dbus_menu_skeleton_new());
    describe(bus.item.get(), bus.menu.get(), bus.setup);

    // Connected before the export, so that a call arriving right after it finds its handler.
    g_signal_connect(bus.item.get(), "handle-activate", G_CALLBACK(on_activate), &bus);
    g_signal_connect(bus.item.get(), "handle-context-menu", G_CALLBACK(on_context_menu), &bus);
    g_signal_connect(bus.item.get(), "handle-secondary-activate", G_CALLBACK(on_secondary_activate), &bus);
    g_signal_connect(bus.item.get(), "handle-scroll", G_CALLBACK(on_scroll), &bus);
    g_signal_connect(bus.menu.get(), "handle-get-layout", G_CALLBACK(on_get_layout), &bus);
    g_signal_connect(bus.menu.get(), "handle-get-group-properties", G_CALLBACK(on_get_group_properties), &bus);
    g_signal_connect(bus.menu.get(), "handle-get-property", G_CALLBACK(on_get_property), &bus);
    g_signal_connect(bus.menu.get(), "handle-event", G_CALLBACK(on_event), &bus);
    g_signal_connect(bus.menu.get(), "handle-event-group", G_CALLBACK(on_event_group), &bus);
    g_signal_connect(bus.menu.get(), "handle-about-to-show", G_CALLBACK(on_about_to_show), &bus);
    g_signal_connect(bus.menu.get(), "handle-about-to-show-group", G_CALLBACK(on_about_to_show_group), &bus);

    GErrorPtr error;
    if (!publish(bus.item.get(), connection, kItemPath, error) ||
        !publish(bus.menu.get(), connection, kMenuPath, error)) {
        return Error{"the tray icon could not be published on the session bus: " + std::string(error->message)};
    }

    // The well-known name trays expect; the connection's own name serves where it is taken.
    std::string wanted_name = "org.kde.StatusNotifierItem-" + std::to_string(::getpid()) + "-1";
    // Waits for the reply, since the name to register under depends on it. Without queueing, a
    // name held by another connection gives 3 at once instead of a place in line.
    GVariantPtr reply(g_dbus_connection_call_sync(
        connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", wanted_name.c_str(), 4u /* DBUS_NAME_FLAG_DO_NOT_QUEUE */), G_VARIANT_TYPE("(u)"),
        G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr));
    // Stays 0 if the call fails, which leads to the unique name just as a taken name does.
    guint32 outcome = 0;
    if (reply) g_variant_get(reply.get(), "(u)", &outcome);
    bus.name = outcome == 1 /* primary owner */ ? wanted_name : g_dbus_connection_get_unique_name(connection);

    // Registered now if a watcher runs, and again each time one starts (a restarted panel).
    bus.watcher_watch = g_bus_watch_name_on_connection(
        connection, kWatcherName, G_BUS_NAME_WATCHER_FLAGS_NONE,
        +[](GDBusConnection*, const char*, const char*, gpointer data) {
            // A vanished watcher leaves the exported objects alone, so registering the same name
            // again is all a new one needs.
            auto* self = static_cast<Bus*>(data);
            self->register_with_watcher();
            self->on_watcher_change(true);
        },
        +[](GDBusConnection*, const char*, gpointer data) { static_cast<Bus*>(data)->on_watcher_change(false); },
        &bus, nullptr);
    // The watch reports from the main loop, so the caller has the icon in hand before the first
    // on_watcher_change.
    return icon;
}

// The watch goes first, so that no watcher change reaches a record being torn down. The tests let
// this run at whatever point create stopped.
StatusNotifierIcon::~StatusNotifierIcon() {
    Bus& bus = *bus_;
    if (bus.watcher_watch != 0) g_bus_unwatch_name(bus.watcher_watch);
    if (bus.item) withdraw(bus.item.get(), &bus);
    if (bus.menu) withdraw(bus.menu.get(), &bus);
    // Delivers the last replies (to the Quit event) before the process ends.
    if (bus.connection) g_dbus_connection_flush_sync(bus.connection.get(), nullptr, nullptr);
}

}  // namespace ostavel
