#include "shell/gtk/status_notifier_icon.h"

#include "core/diagnostics.h"
#include "shell/gtk/status_notifier_menu.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gio/gio.h>

#include <unistd.h>

namespace ostavel {
namespace {

constexpr const char* kWatcherName = "org.kde.StatusNotifierWatcher";
constexpr const char* kItemPath = "/StatusNotifierItem";
constexpr const char* kMenuPath = "/MenuBar";

constexpr const char* kInterfaces = R"xml(<node>
  <interface name="org.kde.StatusNotifierItem">
    <property name="Category" type="s" access="read"/>
    <property name="Id" type="s" access="read"/>
    <property name="Title" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="WindowId" type="i" access="read"/>
    <property name="IconName" type="s" access="read"/>
    <property name="IconPixmap" type="a(iiay)" access="read"/>
    <property name="OverlayIconName" type="s" access="read"/>
    <property name="OverlayIconPixmap" type="a(iiay)" access="read"/>
    <property name="AttentionIconName" type="s" access="read"/>
    <property name="AttentionIconPixmap" type="a(iiay)" access="read"/>
    <property name="AttentionMovieName" type="s" access="read"/>
    <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
    <property name="ItemIsMenu" type="b" access="read"/>
    <property name="Menu" type="o" access="read"/>
    <method name="ContextMenu"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="Activate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="SecondaryActivate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="Scroll"><arg name="delta" type="i" direction="in"/><arg name="orientation" type="s" direction="in"/></method>
    <signal name="NewTitle"/>
    <signal name="NewIcon"/>
    <signal name="NewAttentionIcon"/>
    <signal name="NewOverlayIcon"/>
    <signal name="NewToolTip"/>
    <signal name="NewStatus"><arg name="status" type="s"/></signal>
  </interface>
  <interface name="com.canonical.dbusmenu">
    <property name="Version" type="u" access="read"/>
    <property name="TextDirection" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="IconThemePath" type="as" access="read"/>
    <method name="GetLayout">
      <arg name="parentId" type="i" direction="in"/>
      <arg name="recursionDepth" type="i" direction="in"/>
      <arg name="propertyNames" type="as" direction="in"/>
      <arg name="revision" type="u" direction="out"/>
      <arg name="layout" type="(ia{sv}av)" direction="out"/>
    </method>
    <method name="GetGroupProperties">
      <arg name="ids" type="ai" direction="in"/>
      <arg name="propertyNames" type="as" direction="in"/>
      <arg name="properties" type="a(ia{sv})" direction="out"/>
    </method>
    <method name="GetProperty">
      <arg name="id" type="i" direction="in"/>
      <arg name="name" type="s" direction="in"/>
      <arg name="value" type="v" direction="out"/>
    </method>
    <method name="Event">
      <arg name="id" type="i" direction="in"/>
      <arg name="eventId" type="s" direction="in"/>
      <arg name="data" type="v" direction="in"/>
      <arg name="timestamp" type="u" direction="in"/>
    </method>
    <method name="EventGroup">
      <arg name="events" type="a(isvu)" direction="in"/>
      <arg name="idErrors" type="ai" direction="out"/>
    </method>
    <method name="AboutToShow">
      <arg name="id" type="i" direction="in"/>
      <arg name="needUpdate" type="b" direction="out"/>
    </method>
    <method name="AboutToShowGroup">
      <arg name="ids" type="ai" direction="in"/>
      <arg name="updatesNeeded" type="ai" direction="out"/>
      <arg name="idErrors" type="ai" direction="out"/>
    </method>
    <signal name="ItemsPropertiesUpdated">
      <arg name="updatedProps" type="a(ia{sv})"/>
      <arg name="removedProps" type="a(ias)"/>
    </signal>
    <signal name="LayoutUpdated"><arg name="revision" type="u"/><arg name="parent" type="i"/></signal>
    <signal name="ItemActivationRequested"><arg name="id" type="i"/><arg name="timestamp" type="u"/></signal>
  </interface>
</node>)xml";

// The menu never changes, so its layout keeps its first revision.
constexpr guint32 kLayoutRevision = 1;

// The 32 × 32 image as the item protocol's a(iiay); empty when there is none or it does not decode.
GVariant* icon_pixmaps(std::string_view png) {
    GVariantBuilder pixmaps;
    g_variant_builder_init(&pixmaps, G_VARIANT_TYPE("a(iiay)"));
    if (png.empty()) return g_variant_builder_end(&pixmaps);
    GInputStream* stream = g_memory_input_stream_new_from_data(png.data(), static_cast<gssize>(png.size()), nullptr);
    GdkPixbuf* image = gdk_pixbuf_new_from_stream(stream, nullptr, nullptr);
    g_object_unref(stream);
    if (image == nullptr) return g_variant_builder_end(&pixmaps);
    int width = gdk_pixbuf_get_width(image);
    int height = gdk_pixbuf_get_height(image);
    guint length = 0;
    const guint8* bytes = gdk_pixbuf_get_pixels_with_length(image, &length);
    auto argb =
        argb_pixels({bytes, length}, width, height, gdk_pixbuf_get_rowstride(image), gdk_pixbuf_get_n_channels(image));
    g_object_unref(image);
    if (argb) {
        GVariant* data = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, argb->data(), argb->size(), 1);
        g_variant_builder_add(&pixmaps, "(ii@ay)", width, height, data);
    }
    return g_variant_builder_end(&pixmaps);
}

bool wanted(GVariant* names, const char* name) {
    if (g_variant_n_children(names) == 0) return true;
    const char* each = nullptr;
    GVariantIter iter;
    g_variant_iter_init(&iter, names);
    while (g_variant_iter_next(&iter, "&s", &each)) {
        if (g_strcmp0(each, name) == 0) return true;
    }
    return false;
}

}  // namespace

struct StatusNotifierIcon::Bus {
    GDBusConnection* connection = nullptr;
    GDBusNodeInfo* interfaces = nullptr;
    guint item_object = 0;
    guint menu_object = 0;
    guint watcher_watch = 0;
    std::string name;  // the bus name the watcher is told
    TrayIconSetup setup;
    std::vector<MenuEntry> entries;
    GVariant* pixmaps = nullptr;

    const MenuEntry* entry(std::int32_t number) const {
        for (const auto& e : entries) {
            if (e.number == number) return &e;
        }
        return nullptr;
    }

    // The properties of entry `number` (the root included) that `names` asks for.
    GVariant* entry_properties(std::int32_t number, GVariant* names) const {
        GVariantBuilder properties;
        g_variant_builder_init(&properties, G_VARIANT_TYPE("a{sv}"));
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

    GVariant* layout(std::int32_t number, gint32 depth, GVariant* names) const {
        GVariantBuilder children;
        g_variant_builder_init(&children, G_VARIANT_TYPE("av"));
        if (number == kMenuRoot && depth != 0) {
            for (const auto& e : entries) g_variant_builder_add(&children, "v", layout(e.number, depth - 1, names));
        }
        return g_variant_new("(i@a{sv}av)", number, entry_properties(number, names), &children);
    }

    void select(std::int32_t number, const char* event) const {
        if (auto id = selected_item(setup.menu, number, event)) setup.on_menu_item(*id);
    }

    void register_with_watcher() {
        g_dbus_connection_call(connection, kWatcherName, "/StatusNotifierWatcher", kWatcherName,
                               "RegisterStatusNotifierItem", g_variant_new("(s)", name.c_str()), nullptr,
                               G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &Bus::registered, nullptr);
    }

    static void registered(GObject* source, GAsyncResult* result, gpointer) {
        GError* error = nullptr;
        GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
        if (reply != nullptr) {
            g_variant_unref(reply);
            return;
        }
        report(std::string("the tray did not take the icon: ") + error->message);
        g_error_free(error);
    }

    static void method_call(GDBusConnection*, const char*, const char*, const char* interface, const char* method,
                            GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data);
    static GVariant* property(GDBusConnection*, const char*, const char*, const char* interface, const char* name,
                              GError** error, gpointer data);
};

void StatusNotifierIcon::Bus::method_call(GDBusConnection*, const char*, const char*, const char* interface,
                                          const char* method, GVariant* parameters, GDBusMethodInvocation* invocation,
                                          gpointer data) {
    auto* bus = static_cast<Bus*>(data);
    std::string_view call = method;
    if (g_strcmp0(interface, "org.kde.StatusNotifierItem") == 0) {
        // The tray calls Activate for a left click, once the button is released; the menu is the
        // tray's own business (ItemIsMenu is false), so ContextMenu and the rest do nothing.
        g_dbus_method_invocation_return_value(invocation, nullptr);
        if (call == "Activate") bus->setup.on_left_click();
        return;
    }
    if (call == "GetLayout") {
        gint32 parent = 0;
        gint32 depth = 0;
        GVariant* names = nullptr;
        g_variant_get(parameters, "(ii@as)", &parent, &depth, &names);
        if (parent != kMenuRoot && bus->entry(parent) == nullptr) {
            g_variant_unref(names);
            g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_INVALID_ARGS,
                                                  "no menu entry %d", parent);
            return;
        }
        GVariant* tree = bus->layout(parent, depth, names);
        g_variant_unref(names);
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(u@(ia{sv}av))", kLayoutRevision, tree));
    } else if (call == "GetGroupProperties") {
        GVariant* ids = nullptr;
        GVariant* names = nullptr;
        g_variant_get(parameters, "(@ai@as)", &ids, &names);
        GVariantBuilder found;
        g_variant_builder_init(&found, G_VARIANT_TYPE("a(ia{sv})"));
        for (gsize i = 0; i < g_variant_n_children(ids); ++i) {
            gint32 number = 0;
            g_variant_get_child(ids, i, "i", &number);
            if (number == kMenuRoot || bus->entry(number) != nullptr) {
                g_variant_builder_add(&found, "(i@a{sv})", number, bus->entry_properties(number, names));
            }
        }
        g_variant_unref(ids);
        g_variant_unref(names);
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(@a(ia{sv}))", g_variant_builder_end(&found)));
    } else if (call == "GetProperty") {
        gint32 number = 0;
        const char* name = nullptr;
        g_variant_get(parameters, "(i&s)", &number, &name);
        GVariant* names = g_variant_new_strv(&name, 1);
        g_variant_ref_sink(names);
        GVariant* properties = bus->entry_properties(number, names);
        g_variant_unref(names);
        GVariant* value = g_variant_lookup_value(properties, name, nullptr);
        g_variant_unref(g_variant_ref_sink(properties));
        if (value == nullptr) {
            g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_INVALID_ARGS,
                                                  "no property %s on menu entry %d", name, number);
            return;
        }
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(v)", value));
        g_variant_unref(value);
    } else if (call == "Event") {
        gint32 number = 0;
        const char* event = nullptr;
        g_variant_get(parameters, "(i&svu)", &number, &event, nullptr, nullptr);
        // Answer first: "quit" ends the event loop, and the caller should not wait in vain.
        std::string kept = event;
        g_dbus_method_invocation_return_value(invocation, nullptr);
        bus->select(number, kept.c_str());
    } else if (call == "EventGroup") {
        GVariant* events = nullptr;
        g_variant_get(parameters, "(@a(isvu))", &events);
        GVariantBuilder errors;
        g_variant_builder_init(&errors, G_VARIANT_TYPE("ai"));
        std::vector<std::pair<std::int32_t, std::string>> selected;
        for (gsize i = 0; i < g_variant_n_children(events); ++i) {
            gint32 number = 0;
            const char* event = nullptr;
            g_variant_get_child(events, i, "(i&svu)", &number, &event, nullptr, nullptr);
            if (number != kMenuRoot && bus->entry(number) == nullptr) {
                g_variant_builder_add(&errors, "i", number);
            } else {
                selected.emplace_back(number, event);
            }
        }
        g_variant_unref(events);
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(@ai)", g_variant_builder_end(&errors)));
        for (const auto& [number, event] : selected) bus->select(number, event.c_str());
    } else if (call == "AboutToShow") {
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(b)", FALSE));
    } else if (call == "AboutToShowGroup") {
        g_dbus_method_invocation_return_value(
            invocation, g_variant_new("(@ai@ai)", g_variant_new_array(G_VARIANT_TYPE_INT32, nullptr, 0),
                                      g_variant_new_array(G_VARIANT_TYPE_INT32, nullptr, 0)));
    } else {
        g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD, "no method %s",
                                              method);
    }
}

GVariant* StatusNotifierIcon::Bus::property(GDBusConnection*, const char*, const char*, const char* interface,
                                            const char* name, GError**, gpointer data) {
    auto* bus = static_cast<Bus*>(data);
    std::string_view property = name;
    const char* tooltip = bus->setup.tooltip.c_str();
    if (g_strcmp0(interface, "com.canonical.dbusmenu") == 0) {
        if (property == "Version") return g_variant_new_uint32(3);
        if (property == "TextDirection") return g_variant_new_string("ltr");
        if (property == "Status") return g_variant_new_string("normal");
        return g_variant_new_strv(nullptr, 0);  // IconThemePath
    }
    if (property == "Category") return g_variant_new_string("ApplicationStatus");
    if (property == "Id") return g_variant_new_string("ostavel");
    if (property == "Title") return g_variant_new_string(tooltip);
    if (property == "Status") return g_variant_new_string("Active");
    if (property == "WindowId") return g_variant_new_int32(0);
    if (property == "IconPixmap") return g_variant_ref(bus->pixmaps);
    if (property == "ToolTip") {
        return g_variant_new("(s@a(iiay)ss)", "", g_variant_new_array(G_VARIANT_TYPE("(iiay)"), nullptr, 0), tooltip,
                             "");
    }
    if (property == "ItemIsMenu") return g_variant_new_boolean(FALSE);
    if (property == "Menu") return g_variant_new_object_path(kMenuPath);
    if (property.ends_with("Pixmap")) return g_variant_new_array(G_VARIANT_TYPE("(iiay)"), nullptr, 0);
    return g_variant_new_string("");  // the other icon and movie names
}

bool StatusNotifierIcon::watcher_present(GDBusConnection* bus) {
    if (bus == nullptr) return false;
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
        g_variant_new("(s)", kWatcherName), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    if (reply == nullptr) return false;
    gboolean owned = FALSE;
    g_variant_get(reply, "(b)", &owned);
    g_variant_unref(reply);
    return owned;
}

StatusNotifierIcon::StatusNotifierIcon() : bus_(std::make_unique<Bus>()) {}

Result<std::unique_ptr<StatusNotifierIcon>> StatusNotifierIcon::create(GDBusConnection* connection,
                                                                       TrayIconSetup setup) {
    std::unique_ptr<StatusNotifierIcon> icon(new StatusNotifierIcon());
    Bus& bus = *icon->bus_;
    bus.connection = G_DBUS_CONNECTION(g_object_ref(connection));
    bus.entries = menu_entries(setup.menu);
    bus.pixmaps = g_variant_ref_sink(icon_pixmaps(setup.png));
    bus.setup = std::move(setup);

    GError* error = nullptr;
    bus.interfaces = g_dbus_node_info_new_for_xml(kInterfaces, &error);
    static const GDBusInterfaceVTable calls{&Bus::method_call, &Bus::property, nullptr, {}};
    if (bus.interfaces != nullptr) {
        bus.item_object = g_dbus_connection_register_object(connection, kItemPath, bus.interfaces->interfaces[0],
                                                            &calls, &bus, nullptr, &error);
    }
    if (bus.item_object != 0) {
        bus.menu_object = g_dbus_connection_register_object(connection, kMenuPath, bus.interfaces->interfaces[1],
                                                            &calls, &bus, nullptr, &error);
    }
    if (bus.menu_object == 0) {
        std::string why = error != nullptr ? error->message : "unknown error";
        g_clear_error(&error);
        return Error{"the tray icon could not be published on the session bus: " + why};
    }

    // The well-known name trays expect; the connection's own name serves where it is taken.
    std::string wanted_name = "org.kde.StatusNotifierItem-" + std::to_string(::getpid()) + "-1";
    GVariant* reply = g_dbus_connection_call_sync(
        connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", wanted_name.c_str(), 4u /* DBUS_NAME_FLAG_DO_NOT_QUEUE */), G_VARIANT_TYPE("(u)"),
        G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    guint32 outcome = 0;
    if (reply != nullptr) {
        g_variant_get(reply, "(u)", &outcome);
        g_variant_unref(reply);
    }
    bus.name = outcome == 1 /* primary owner */ ? wanted_name : g_dbus_connection_get_unique_name(connection);

    // Registered now if a watcher runs, and again each time one starts (a restarted panel).
    bus.watcher_watch = g_bus_watch_name_on_connection(
        connection, kWatcherName, G_BUS_NAME_WATCHER_FLAGS_NONE,
        +[](GDBusConnection*, const char*, const char*, gpointer data) {
            static_cast<Bus*>(data)->register_with_watcher();
        },
        nullptr, &bus, nullptr);
    return icon;
}

StatusNotifierIcon::~StatusNotifierIcon() {
    Bus& bus = *bus_;
    if (bus.watcher_watch != 0) g_bus_unwatch_name(bus.watcher_watch);
    if (bus.item_object != 0) g_dbus_connection_unregister_object(bus.connection, bus.item_object);
    if (bus.menu_object != 0) g_dbus_connection_unregister_object(bus.connection, bus.menu_object);
    if (bus.interfaces != nullptr) g_dbus_node_info_unref(bus.interfaces);
    if (bus.pixmaps != nullptr) g_variant_unref(bus.pixmaps);
    if (bus.connection != nullptr) {
        // Delivers the last replies (to the Quit event) before the process ends.
        g_dbus_connection_flush_sync(bus.connection, nullptr, nullptr);
        g_object_unref(bus.connection);
    }
}

}  // namespace ostavel
