/*
 * Reads the two dialog options from the call's arguments and writes the chosen paths back as JSON
 * text.
 */
#include "shell/picker_request.h"

#include "text/json_text.h"

namespace ostavel {
namespace {

bool option(const JsonValue& options, const char* key) {
    const JsonValue* value = options.find(key);
    return value != nullptr && value->is_boolean() && value->as_bool();
}

}  // namespace

PickerRequest read_picker_request(const JsonValue& options) {
    return {option(options, "directory"), option(options, "multiple")};
}

std::string picker_answer(const std::optional<std::vector<std::string>>& chosen, const PickerRequest& request) {
    // Cancelling differs from choosing nothing: with multiple set, an empty choice is still
    // answered as an array, not as null.
    if (!chosen) return "null";
    std::vector<std::string> quoted;
    // Each path becomes a JSON string first, because both answers below use the text as it stands.
    for (const auto& path : *chosen) quoted.push_back(json_quote(path));
    if (request.multiple) return json_array(quoted, JsonStyle::compact);
    return quoted.empty() ? "null" : quoted.front();
}

}  // namespace ostavel
