/*
 * Collects the members in output order and quotes each value first, because json_object inserts
 * values without escaping them.
 */
#include "core/launch_outcome.h"

#include "core/json_text.h"

namespace ostavel {

std::string render_launch_outcome(const LaunchOutcome& outcome) {
    std::vector<std::pair<std::string_view, std::string>> members{{"action", json_quote(outcome.action)}};
    if (outcome.error) members.emplace_back("error", json_quote(*outcome.error));
    return json_object(members, JsonStyle::compact);
}

}  // namespace ostavel
