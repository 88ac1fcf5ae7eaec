#pragma once
// A pinned item and its JSON forms: the pretty `pins.json` and the compact wire form.

#include "text/json_text.h"
#include "text/strict_json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostavel {

enum class PinKind { app, folder, file };

struct Pin {
    std::string id;
    std::string label;
    PinKind kind = PinKind::file;
    std::string target;
    std::optional<std::string> args;

    bool operator==(const Pin&) const = default;
};

std::string_view to_string(PinKind kind);
std::optional<PinKind> pin_kind_from_string(std::string_view text);

// A pin by the reading rules: the four texts required, `args` a text, null or missing, any
// other key ignored. Nothing when the value breaks a rule.
std::optional<Pin> pin_from_json(JsonValue value);

// A whole `pins.json` text; nothing when the text or any pin in it is invalid.
std::optional<std::vector<Pin>> pins_from_text(std::string_view text);

std::string render_pin(const Pin& pin, JsonStyle style, int depth = 0);
std::string render_pins(const std::vector<Pin>& pins, JsonStyle style);

}  // namespace ostavel
