#pragma once
// Random bytes from the kernel's generator (getrandom).

#include "core/os_ports.h"

namespace ostavel {

class KernelRandom final : public RandomSource {
public:
    Status fill(std::span<std::uint8_t> out) override;
};

}  // namespace ostavel
