#pragma once
// What the apps scan learns from one installed-app shortcut, read once.

#include <optional>
#include <string>
#include <vector>

namespace ostavel {

struct AppShortcut {
    // The program it starts, as resolve_shortcut gives it; nothing without a file-system target.
    std::optional<std::string> program;
    // The program and the fixed words it is started with: two shortcuts with the same command
    // are one app. A launcher (env, flatpak run, a script's interpreter) is not enough to be one.
    std::vector<std::string> command;
    // The name it gives the app, in the user's language; nothing where the shortcut has none.
    std::optional<std::string> name;
    // It asks not to be shown in menus.
    bool hidden = false;
};

}  // namespace ostavel
