#pragma once
// Reading a shortcut (.lnk) through the shell's IShellLinkW.

#include "core/os_ports.h"

namespace ostavel {

class ShellLinkReader final : public ShortcutReader {
public:
    // The path the shortcut stores, as written (not resolved again); nothing for a shortcut
    // without a file-system target (Store apps, web links) or one that cannot be read.
    std::optional<std::string> resolve_shortcut(const std::string& shortcut) override;
};

}  // namespace ostavel
