#pragma once

#include "core/result.h"

#include <cstdint>
#include <span>

namespace ostavel {

// Fills `out` from the operating system's cryptographic random generator; the platform
// supplies it.
Status fill_random(std::span<std::uint8_t> out);

}  // namespace ostavel
