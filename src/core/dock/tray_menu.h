#pragma once
// The tray icon's menu and what its clicks do. Everything goes through the dock operations;
// the page learns of it through "ostavel://tray-toggle".

#include "core/dock/dock_controller.h"
#include "core/dock/host_ports.h"
#include "core/shell_config.h"

#include <array>
#include <string_view>

namespace ostavel {

inline constexpr std::string_view kTrayTooltip = kAppIdentity.description;

struct TrayMenuItem {
    std::string_view id;  // empty for the separator
    std::string_view text;

    bool is_separator() const { return id.empty(); }
};

// Top to bottom; fixed English texts, whatever the page's language.
inline constexpr std::array<TrayMenuItem, 4> kTrayMenu{{
    {"toggle", "Show / Hide dock"},
    {"settings", "Settings"},
    {"", ""},
    {"quit", "Quit Ostavel"},
}};

enum class TrayMouseKind { click, double_click, enter, move, leave };
enum class MouseButton { left, right, middle };
enum class ButtonState { down, up };

struct TrayMouseEvent {
    TrayMouseKind kind;
    MouseButton button;
    ButtonState state;
};

// A released left click toggles the dock; everything else is left to the menu or ignored, so a
// double click toggles twice through its two releases and not a third time as such.
void on_tray_mouse(DockController& dock, const TrayMouseEvent& event);

// "toggle" toggles; "settings" reveals the dock and asks the page for its settings panel;
// "quit" asks the program to end. Any other id does nothing.
void on_tray_menu(DockController& dock, ExitRequest& exit, std::string_view id);

}  // namespace ostavel
