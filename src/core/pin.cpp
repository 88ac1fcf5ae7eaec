#include "core/pin.h"

#include "core/enum_names.h"

namespace ostavel {
namespace {

constexpr EnumNames<PinKind, 3> kKindNames{{
    {PinKind::app, "app"},
    {PinKind::folder, "folder"},
    {PinKind::file, "file"},
}};

// Moved out of the parsed value, which is not needed afterwards.
std::optional<std::string> required_text(JsonValue& object, const char* key) {
    JsonValue* value = object.find(key);
    if (value == nullptr || !value->is_string()) return std::nullopt;
    return std::move(value->as_string());
}

}  // namespace

std::string_view to_string(PinKind kind) { return name_of(kKindNames, kind); }
std::optional<PinKind> pin_kind_from_string(std::string_view text) { return value_of(kKindNames, text); }

std::optional<Pin> pin_from_json(JsonValue value) {
    if (!value.is_object()) return std::nullopt;
    auto id = required_text(value, "id");
    auto label = required_text(value, "label");
    auto kind_text = required_text(value, "kind");
    auto target = required_text(value, "target");
    if (!id || !label || !kind_text || !target) return std::nullopt;
    auto kind = pin_kind_from_string(*kind_text);
    if (!kind) return std::nullopt;

    Pin pin{std::move(*id), std::move(*label), *kind, std::move(*target), std::nullopt};
    if (JsonValue* args = value.find("args"); args != nullptr && !args->is_null()) {
        if (!args->is_string()) return std::nullopt;
        pin.args = std::move(args->as_string());
    }
    return pin;
}

std::optional<std::vector<Pin>> pins_from_text(std::string_view text) {
    auto value = parse_strict_json(text);
    if (!value || !value->is_array()) return std::nullopt;
    std::vector<Pin> pins;
    pins.reserve(value->as_array().size());
    for (auto& element : value->as_array()) {
        auto pin = pin_from_json(std::move(element));
        if (!pin) return std::nullopt;
        pins.push_back(std::move(*pin));
    }
    return pins;
}

std::string render_pin(const Pin& pin, JsonStyle style, int depth) {
    std::vector<std::pair<std::string_view, std::string>> members{
        {"id", json_quote(pin.id)},
        {"label", json_quote(pin.label)},
        {"kind", json_quote(to_string(pin.kind))},
        {"target", json_quote(pin.target)},
    };
    if (pin.args) members.emplace_back("args", json_quote(*pin.args));
    return json_object(members, style, depth);
}

std::string render_pins(const std::vector<Pin>& pins, JsonStyle style) {
    std::vector<std::string> elements;
    elements.reserve(pins.size());
    for (const auto& pin : pins) elements.push_back(render_pin(pin, style, 1));
    return json_array(elements, style);
}

}  // namespace ostavel
