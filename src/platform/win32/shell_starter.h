#pragma once
// Starting and opening through the Windows shell: shortcuts and default handlers with
// ShellExecute, folders in a folder window, programs with CreateProcessW.

#include "core/os_ports.h"

namespace ostavel {

class ShellStarter final : public Starter {
public:
    // The shortcut file itself is started (ShellExecuteW, verb "open"); its own settings choose
    // the working folder. The failure is "ShellExecute code N".
    Status start_shortcut(const std::string& shortcut, const std::optional<std::string>& args) override;
    Status spawn(const std::string& program, const std::vector<std::string>& words,
                 const std::optional<std::string>& working_folder) override;
    // A folder opens in a folder window (SHOpenFolderAndSelectItems, else the "explore" verb);
    // anything else goes to its default handler (ShellExecuteExW without a verb).
    Status open_with_shell(const std::string& path_or_address) override;
};

}  // namespace ostavel
