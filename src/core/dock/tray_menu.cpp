/*
 * Maps tray clicks and menu ids straight onto dock operations and the exit request, without state
 * of its own; whatever matches no branch has no effect.
 */
#include "core/dock/tray_menu.h"

namespace ostavel {

void on_tray_mouse(DockController& dock, const TrayMouseEvent& event) {
    if (event.kind == TrayMouseKind::click && event.button == MouseButton::left && event.state == ButtonState::up) {
        dock.toggle();
    }
}

void on_tray_menu(DockController& dock, ExitRequest& exit, std::string_view id) {
    if (id == "toggle") {
        dock.toggle();
    } else if (id == "settings") {
        dock.show_settings();
    } else if (id == "quit") {
        exit.request_exit();
    }
}

}  // namespace ostavel
