#pragma once
// The page's open dialog, as every host reads the request and writes the answer.

#include "text/json_value.h"

#include <optional>
#include <string>
#include <vector>

namespace ostavel {

struct PickerRequest {
    bool directory = false;  // one folder instead of files
    bool multiple = false;   // several items may be chosen
};

// The booleans `directory` and `multiple` of the call's arguments; anything else counts as false.
PickerRequest read_picker_request(const JsonValue& options);

// The JSON answer: null when cancelled, the paths as an array when several were allowed, else
// the one path as a string (null when none came back).
std::string picker_answer(const std::optional<std::vector<std::string>>& chosen, const PickerRequest& request);

}  // namespace ostavel
