#pragma once
// Starting and opening through the Windows shell: shortcuts and default handlers with
// ShellExecuteExW, folders in a folder window, programs with CreateProcessW. Every shell call runs
// on a short-lived thread of its own in a single-threaded apartment and returns once the shell is
// done with it: the calling thread's COM state is never touched.

#include "core/os_ports.h"

namespace ostavel {

class ShellStarter final : public Starter {
public:
    // The shortcut file itself is started (ShellExecuteExW, verb "open"); its own settings choose
    // the working folder. The failure is "ShellExecute code N".
    Status start_shortcut(const std::string& shortcut, const std::optional<std::string>& args) override;
    // CreateProcessW; a program that needs administrator rights goes through the shell instead.
    Status spawn(const std::string& program, const std::vector<std::string>& words,
                 const std::optional<std::string>& working_folder) override;
    // A folder opens in a folder window (SHOpenFolderAndSelectItems, else the "explore" verb);
    // anything else goes to its default handler (ShellExecuteExW without a verb).
    Status open_with_shell(const std::string& path_or_address) override;
};

// The program started by ShellExecuteExW with the words and the working folder `spawn` would give
// it; the shell asks the user's consent when its manifest asks for administrator rights.
Status spawn_through_shell(const std::string& program, const std::vector<std::string>& words,
                           const std::optional<std::string>& working_folder);

}  // namespace ostavel
