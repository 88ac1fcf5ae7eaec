#include "core/launching/running_processes.h"

#include "core/pins/target_key.h"

namespace ostavel {
namespace {

bool name_rule_applies(std::string_view key) {
    return key.find("\\windows\\system32\\") != std::string_view::npos ||
           key.find("\\windowsapps\\") != std::string_view::npos;
}

}  // namespace

std::vector<std::uint32_t> find_running_processes(ProcessList& processes, std::string_view executable) {
    std::string key = normalize_target(processes.running_path(std::string(executable)));
    auto name = target_file_name(key);
    bool by_name = name.has_value() && name_rule_applies(key);

    auto snapshot = processes.snapshot();
    if (!snapshot.ok()) return {};
    std::uint32_t own = processes.own_pid();
    std::vector<std::uint32_t> exact;
    std::vector<std::uint32_t> same_name;
    for (const auto& process : snapshot.value()) {
        if (process.pid == own || !process.executable) continue;
        std::string process_key = normalize_target(*process.executable);
        if (process_key == key) {
            exact.push_back(process.pid);
        } else if (by_name && target_file_name(process_key) == name) {
            same_name.push_back(process.pid);
        }
    }
    return exact.empty() ? same_name : exact;
}

}  // namespace ostavel
