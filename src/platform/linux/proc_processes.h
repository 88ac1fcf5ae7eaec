#pragma once
// The running processes as /proc lists them.

#include "core/os_ports.h"

namespace ostavel {

class ProcProcessList final : public ProcessList {
public:
    // Every process whose executable link can be read; the others (another user's, a kernel
    // thread's, one that ended while we looked) are left out, as is this process.
    Result<std::vector<RunningProcess>> snapshot() override;
    std::uint32_t own_pid() override;
    // With every link resolved, as the kernel names a running program's executable; as given
    // when it names no executable file.
    std::string running_path(const std::string& executable) override;
};

}  // namespace ostavel
