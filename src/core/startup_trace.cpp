/*
 * Prints how long after loading each start-up step was reached, as one diagnostic line per mark,
 * measured from a single start time.
 */
#include "core/startup_trace.h"

#include "core/diagnostics.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace ostavel {
namespace {

// Taken while the program's static data is set up, before main.
const auto kLoaded = std::chrono::steady_clock::now();

bool tracing() {
    // The environment is read once, at the first mark; a later change of the variable has no
    // effect.
    static const bool on = [] {
        const char* value = std::getenv("OSTAVEL_TRACE_STARTUP");
        return value != nullptr && std::string_view(value) == "1";
    }();
    return on;
}

}  // namespace

void startup_mark(std::string_view step) {
    if (!tracing()) return;
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kLoaded).count();
    char figure[32];
    // One decimal after a leading space: 12.34 ms gives " 12.3".
    std::snprintf(figure, sizeof figure, " %.1f", ms);
    report("startup " + std::string(step) + figure);
}

}  // namespace ostavel
