#pragma once
// Writing the program's JSON by hand, so that the bytes are exactly ours: the pretty file form
// (two-space indent, no trailing newline) and the compact wire form, keys in record order.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ostavel {

enum class JsonStyle { pretty, compact };

// A JSON string literal: quote, backslash and control characters escaped, the rest as UTF-8.
std::string json_quote(std::string_view text);

// The shortest decimal form that reads back as the same double, always with a fraction (1.0).
std::string json_number(double value);

// An object from members whose values are already JSON texts; the keys are the program's own
// names and are written as they are. `depth` is the nesting level at which the object stands,
// for the pretty form's indent.
std::string json_object(const std::vector<std::pair<std::string_view, std::string>>& members,
                        JsonStyle style, int depth = 0);

// An array from element texts rendered at `depth + 1`.
std::string json_array(const std::vector<std::string>& elements, JsonStyle style, int depth = 0);

}  // namespace ostavel
