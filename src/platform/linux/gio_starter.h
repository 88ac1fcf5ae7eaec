#pragma once
// Starting and opening through the desktop: desktop entries and default handlers through GIO,
// programs as detached processes.

#include "core/os_ports.h"

namespace ostavel {

class GioStarter final : public Starter {
public:
    // The entry's own Exec line decides what runs; the argument words go to one start of it,
    // where its first file or address field code stands, else at its end (exec_line_with_words).
    Status start_shortcut(const std::string& shortcut, const std::optional<std::string>& args) override;
    Status spawn(const std::string& program, const std::vector<std::string>& words,
                 const std::optional<std::string>& working_folder) override;
    // The default handler for the path's content type (a file manager for a folder) or for the
    // address's scheme; an application's desktop entry is started.
    Status open_with_shell(const std::string& path_or_address) override;
};

}  // namespace ostavel
