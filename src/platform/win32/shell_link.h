#pragma once
// Reading a shortcut (.lnk) through the shell's IShellLinkW.

#include "core/os_ports.h"

namespace ostavel {

class ShellLinkReader final : public ShortcutReader {
public:
    // The path the shortcut stores, as written (not resolved again); for a shortcut an installer
    // advertised (a Darwin id), the installed path of its component. Nothing for a shortcut
    // without a file-system target (Store apps, web links, an advertised program not installed on
    // this disk) or one that cannot be read.
    std::optional<std::string> resolve_shortcut(const std::string& shortcut) override;
};

}  // namespace ostavel
