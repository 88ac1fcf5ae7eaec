#pragma once
// Which window of a running program comes to the front.

#include "core/os_ports.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace ostavel {

// The visible window of one of `pids`, or of one of `classes` in any ASCII letter case, with the
// best score (2 for a title, 1 for not being minimised), the topmost among equals. Hidden
// windows never qualify: a program that lives in the tray is started again rather than focused.
std::optional<WindowHandle> pick_window(WindowList& windows, const std::vector<std::uint32_t>& pids,
                                        const std::vector<std::string>& classes = {});

}  // namespace ostavel
