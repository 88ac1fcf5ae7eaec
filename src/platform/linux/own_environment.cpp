/*
 * Records in one function-local list the names that set_own_variable really set, and
 * environment_for_programs copies environ without the entries so named.
 */
#include "platform/linux/own_environment.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

extern char** environ;

namespace ostavel {
namespace {

std::vector<std::string>& own() {
    static std::vector<std::string> names;
    return names;
}

}  // namespace

void set_own_variable(const char* name, const char* value) {
    // A name that was already set is not recorded either, so started programs still get the user's
    // value.
    if (std::getenv(name) != nullptr) return;
    setenv(name, value, 0);
    own().emplace_back(name);
}

const std::vector<std::string>& own_variables() { return own(); }

std::vector<std::string> environment_for_programs() {
    std::vector<std::string> kept;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string_view text(*entry);
        std::string_view name = text.substr(0, text.find('='));
        if (std::find(own().begin(), own().end(), name) == own().end()) kept.emplace_back(text);
    }
    return kept;
}

}  // namespace ostavel
