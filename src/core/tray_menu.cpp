/*
 * Turns tray clicks and menu choices into dock actions; an unknown menu id does nothing.
 */
#include "core/tray_menu.h"

#include "core/dock_events.h"

namespace ostavel {

void on_tray_mouse(const Dock& dock, const TrayMouseEvent& event) {
    // Acting on the release alone keeps a click reported as both press and release from toggling
    // twice.
    if (event.kind == TrayMouseKind::click && event.button == MouseButton::left && event.state == ButtonState::up) {
        toggle_dock(dock);
    }
}

void on_tray_menu(const Dock& dock, ExitRequest& exit, std::string_view id) {
    if (id == "toggle") {
        toggle_dock(dock);
    } else if (id == "settings") {
        set_dock_expanded(dock, true);
        dock.events.emit(kTrayToggleEvent, kSettingsPayload);
    } else if (id == "quit") {
        exit.request_exit();
    }
}

}  // namespace ostavel
