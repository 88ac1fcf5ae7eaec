// A minimal StatusNotifierWatcher for the tests: owns the watcher's name on the session bus and
// prints the bus name of each item that registers, one a line, so that a test can call it.

#include <gio/gio.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Serves the watcher's object from the default main loop, with this XML as the contract GDBus
// dispatches by. Setup registers the object, claims the name and then runs the loop. Registrations
// are appended to a shared list, printed and announced by signal, and property reads return that
// list; the list needs no lock because both callbacks run on the one loop.
constexpr const char* kInterface = R"(<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
  </interface>
</node>)";

GPtrArray* items;

// Both methods take a single string, so one unpacking serves them; GDBus has checked the
// argument's type against kInterface by then. A host's registration changes nothing and only gets
// the empty reply.
void method_call(GDBusConnection* bus, const char* sender, const char*, const char*, const char* method,
                 GVariant* parameters, GDBusMethodInvocation* invocation, gpointer) {
    const char* service = nullptr;
    g_variant_get(parameters, "(&s)", &service);
    if (g_strcmp0(method, "RegisterStatusNotifierItem") == 0) {
        // An item may give a bus name or only its object path; the sender then names it.
        const char* name = service[0] == '/' ? sender : service;
        // The list frees its elements with g_free and name is only borrowed for this call, hence
        // the copy. An item that registers twice is listed twice.
        g_ptr_array_add(items, g_strdup(name));
        std::printf("%s\n", name);
        // A piped stdout is block-buffered, so without the flush a waiting test would not see the
        // line.
        std::fflush(stdout);
        g_dbus_connection_emit_signal(bus, nullptr, "/StatusNotifierWatcher", "org.kde.StatusNotifierWatcher",
                                      "StatusNotifierItemRegistered", g_variant_new("(s)", name), nullptr);
    }
    g_dbus_method_invocation_return_value(invocation, nullptr);
}

GVariant* property(GDBusConnection*, const char*, const char*, const char*, const char* name, GError**, gpointer) {
    if (g_strcmp0(name, "IsStatusNotifierHostRegistered") == 0) return g_variant_new_boolean(TRUE);
    if (g_strcmp0(name, "ProtocolVersion") == 0) return g_variant_new_int32(0);
    return g_variant_new_strv(reinterpret_cast<const char* const*>(items->pdata), items->len);
}

}  // namespace

int main() {
    items = g_ptr_array_new_with_free_func(g_free);
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (bus == nullptr) {
        std::fprintf(stderr, "no session bus: %s\n", error->message);
        return 1;
    }
    GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(kInterface, nullptr);
    static const GDBusInterfaceVTable calls{method_call, property, nullptr, {}};
    // Registered before the name is claimed, so that a client that sees the name appear finds the
    // object there.
    g_dbus_connection_register_object(bus, "/StatusNotifierWatcher", info->interfaces[0], &calls, nullptr, nullptr,
                                      nullptr);
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    g_bus_own_name_on_connection(
        bus, "org.kde.StatusNotifierWatcher", G_BUS_NAME_OWNER_FLAGS_DO_NOT_QUEUE, nullptr,
        +[](GDBusConnection*, const char*, gpointer) {
            std::fprintf(stderr, "the watcher's name is taken\n");
            std::exit(1);
        },
        loop, nullptr);
    g_main_loop_run(loop);
    return 0;
}
