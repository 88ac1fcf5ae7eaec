#pragma once
// Environment variables the dock sets for itself: its web view's processes read them at start.
// A program the dock starts gets the environment the dock was started with instead, so that a
// browser started from the dock does not run without its JIT or its GPU renderer.

#include <string>
#include <vector>

namespace ostavel {

// Sets `name` to `value` unless it is set already (a value the user gave wins) and remembers it
// as the dock's own. Called on the UI thread before any other thread starts.
void set_own_variable(const char* name, const char* value);

// The names that set_own_variable set.
const std::vector<std::string>& own_variables();

// This process's environment ("NAME=value" each) without the dock's own variables.
std::vector<std::string> environment_for_programs();

}  // namespace ostavel
