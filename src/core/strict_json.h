#pragma once
// The one JSON reader for data files and command arguments. It is stricter than JSON itself:
// a repeated key, a byte-order mark or anything but white space after the value is refused,
// because the stored files must mean one thing only. Numbers that no double can hold are refused
// too, since nothing could write them back.

#include "core/json_value.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace ostavel {

// The value of one JSON text, or nothing when the text breaks any of the rules above.
std::optional<JsonValue> parse_strict_json(std::string_view text);

// A command's argument object. A repeated key does not spoil the whole call: it spoils only the
// argument it occurs in, so that the error can name that argument.
struct ArgumentObject {
    JsonValue members;                   // an object
    std::set<std::string> spoiled_keys;  // top-level keys that hold or are a repeated key
};

// The argument object of one call, or nothing when the text is not a JSON object.
std::optional<ArgumentObject> parse_argument_object(std::string_view text);

}  // namespace ostavel
