#pragma once
// Random bytes from the system's generator: ProcessPrng where the system has it (Windows 10 and
// later), else BCryptGenRandom.

#include "core/os_ports.h"

namespace ostavel {

class SystemRandom final : public RandomSource {
public:
    Status fill(std::span<std::uint8_t> out) override;
};

}  // namespace ostavel
