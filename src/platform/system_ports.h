#pragma once
// The adapters of the platform this program is built for (src/platform/<os>/system_ports.cpp),
// for the programs that run the commands: the dock and ostavel-cmd.

#include "core/os_ports.h"

#include <memory>
#include <optional>
#include <string>

namespace ostavel {

class SystemPorts {
public:
    // `dock_program`: the program to start with the login; nothing when it cannot be found.
    explicit SystemPorts(std::optional<std::string> dock_program);
    ~SystemPorts();
    SystemPorts(const SystemPorts&) = delete;
    SystemPorts& operator=(const SystemPorts&) = delete;

    OsPorts ports();

private:
    struct Adapters;
    std::unique_ptr<Adapters> adapters_;
};

// The dock program that really runs: `ostavel` beside the running executable (ostavel-cmd in a
// build folder or in bin/), else the one a shell would start from PATH; nothing when neither is an
// executable file.
std::optional<std::string> dock_program_path();

}  // namespace ostavel
