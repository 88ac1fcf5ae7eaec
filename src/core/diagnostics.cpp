/*
 * Builds the program's diagnostic lines and writes them to standard error; start-up marks go out
 * through the same report call, and only when tracing is on.
 */
#include "core/diagnostics.h"

#include <cstdio>
#include <string>
#include <chrono>
#include <cstdlib>

namespace ostavel {

void report(std::string_view line) {
    std::string text = "[ostavel] ";
    text.append(line);
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

std::string format_os_error(std::string_view system_message, int code) {
    // "Access is denied." with a line break and code 5 becomes "Access is denied. (os error 5)".
    auto end = system_message.find_last_not_of(" \t\r\n");
    std::string_view message = end == std::string_view::npos ? std::string_view{} : system_message.substr(0, end + 1);
    return std::string(message) + " (os error " + std::to_string(code) + ")";
}

namespace {

// Taken while the program's static data is set up, before main.
const auto kLoaded = std::chrono::steady_clock::now();

bool tracing() {
    // The environment is read at the first mark only; a later change of the variable has no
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
    // Measured from kLoaded, so time the system spent before static set-up is not counted.
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kLoaded).count();
    char figure[32];
    std::snprintf(figure, sizeof figure, " %.1f", ms);
    report("startup " + std::string(step) + figure);
}

}  // namespace ostavel
