#include "core/pins/pin.h"

#include "text/enum_names.h"

namespace ostavel {
namespace {

constexpr EnumNames<PinKind, 3> kKindNames{{
    {PinKind::app, "app"},
    {PinKind::folder, "folder"},
    {PinKind::file, "file"},
}};

// The four fields that must be texts, one bit each, for telling whether all of them came.
constexpr unsigned kAllTexts = 0b1111;

// The field a key names among the four texts, and its bit; nothing for any other key. The kind
// is read as text first.
std::pair<std::string*, unsigned> text_field(Pin& pin, std::string& kind, std::string_view key) {
    if (key == "id") return {&pin.id, 1};
    if (key == "label") return {&pin.label, 2};
    if (key == "kind") return {&kind, 4};
    if (key == "target") return {&pin.target, 8};
    return {nullptr, 0};
}

// The rules that need every field: all four texts came and the kind is one of ours.
bool complete(Pin& pin, std::string_view kind, unsigned present) {
    auto value = present == kAllTexts ? pin_kind_from_string(kind) : std::nullopt;
    if (value) pin.kind = *value;
    return value.has_value();
}

// One pin object read straight from the text into `pin`: no tree is built for the fields it
// keeps. `key` and `kind` are buffers that outlive one pin.
bool read_pin(StrictJsonReader& reader, Pin& pin, std::string& key, std::string& kind) {
    if (!reader.enter_object()) return false;
    kind.clear();
    unsigned present = 0;
    while (reader.next_member(key)) {
        bool read = false;
        if (std::string_view(key) == "args") {  // lengths first: most keys are not
            read = reader.skip_null() || reader.read_string(pin.args.emplace());
        } else if (auto [field, bit] = text_field(pin, kind, key); field) {
            read = reader.read_string(*field);
            present |= bit;
        } else {
            JsonValue ignored;
            read = reader.read_value(ignored);
        }
        if (!read) return false;
    }
    return !reader.refused() && complete(pin, kind, present);
}

}  // namespace

std::string_view to_string(PinKind kind) { return name_of(kKindNames, kind); }
std::optional<PinKind> pin_kind_from_string(std::string_view text) { return value_of(kKindNames, text); }

std::optional<Pin> pin_from_json(JsonValue value) {
    if (!value.is_object()) return std::nullopt;
    Pin pin;
    std::string kind;
    unsigned present = 0;
    for (auto& [key, member] : value.as_object()) {
        if (key == "args") {
            if (member.is_null()) continue;
            if (!member.is_string()) return std::nullopt;
            pin.args = std::move(member.as_string());
        } else if (auto [field, bit] = text_field(pin, kind, key); field) {
            if (!member.is_string()) return std::nullopt;
            *field = std::move(member.as_string());
            present |= bit;
        }
    }
    if (!complete(pin, kind, present)) return std::nullopt;
    return pin;
}

std::optional<std::vector<Pin>> pins_from_text(std::string_view text) {
    StrictJsonReader reader(text);
    if (!reader.enter_array()) return std::nullopt;
    std::vector<Pin> pins;
    std::string key;
    std::string kind;
    while (reader.next_element()) {
        if (!read_pin(reader, pins.emplace_back(), key, kind)) return std::nullopt;
    }
    if (!reader.finish()) return std::nullopt;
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
