#pragma once
// The running processes: a Toolhelp snapshot, each process's full image path asked for with
// QueryFullProcessImageNameW.

#include "core/os_ports.h"

namespace ostavel {

class ToolhelpProcessList final : public ProcessList {
public:
    Result<std::vector<RunningProcess>> snapshot() override;
    std::uint32_t own_pid() override;
};

}  // namespace ostavel
