/*
 * Converts pins between JSON and the Pin type. There are two ways in: pin_from_json takes an
 * already parsed value, while pins_from_text reads the text directly through a StrictJsonReader.
 * Both collect into PinFields and end in pin_from_fields, so the rules on required fields and
 * known kinds are the same for both. Rendering writes the fields in a fixed order.
 */
#include "core/pin.h"

#include "core/enum_names.h"

namespace ostavel {
namespace {

// One table serves both directions, so a kind is written and read under the same name.
constexpr EnumNames<PinKind, 3> kKindNames{{
    {PinKind::app, "app"},
    {PinKind::folder, "folder"},
    {PinKind::file, "file"},
}};

// The fields of one pin as read, before the rules that need them all.
struct PinFields {
    std::optional<std::string> id;
    std::optional<std::string> label;
    std::optional<std::string> kind;
    std::optional<std::string> target;
    std::optional<std::string> args;
};

// The field a key names, for the four that must be texts.
std::optional<std::string>* text_field(PinFields& fields, std::string_view key) {
    if (key == "id") return &fields.id;
    if (key == "label") return &fields.label;
    if (key == "kind") return &fields.kind;
    if (key == "target") return &fields.target;
    return nullptr;
}

std::optional<Pin> pin_from_fields(PinFields&& fields) {
    // Only presence is tested: an empty label or target passes, a missing one does not.
    if (!fields.id || !fields.label || !fields.kind || !fields.target) return std::nullopt;
    auto kind = pin_kind_from_string(*fields.kind);
    if (!kind) return std::nullopt;
    return Pin{std::move(*fields.id), std::move(*fields.label), *kind, std::move(*fields.target),
               std::move(fields.args)};
}

// One pin object read straight from the text: no tree is built for the fields it keeps.
std::optional<Pin> read_pin(StrictJsonReader& reader) {
    if (!reader.enter_object()) return std::nullopt;
    PinFields fields;
    std::string key;
    while (reader.next_member(key)) {
        bool read = false;
        if (key == "args") {
            // skip_null comes first, and on a null the emplace is not run, so `args` stays absent
            // instead of becoming an empty text.
            read = reader.skip_null() || reader.read_string(fields.args.emplace());
        } else if (auto* field = text_field(fields, key)) {
            // emplace starts from a fresh text, so a repeated key does not add to the earlier
            // value.
            read = reader.read_string(field->emplace());
        } else {
            // An unknown key is tolerated, but its value must still be read to bring the reader to
            // the next member.
            JsonValue ignored;
            read = reader.read_value(ignored);
        }
        if (!read) return std::nullopt;
    }
    // next_member also returns false when the reader has refused the text, so the end of the loop
    // alone does not prove a complete object.
    if (reader.refused()) return std::nullopt;
    return pin_from_fields(std::move(fields));
}

}  // namespace

std::string_view to_string(PinKind kind) { return name_of(kKindNames, kind); }
std::optional<PinKind> pin_kind_from_string(std::string_view text) { return value_of(kKindNames, text); }

// Takes the value by copy or move, so its texts can be moved into the pin.
std::optional<Pin> pin_from_json(JsonValue value) {
    if (!value.is_object()) return std::nullopt;
    PinFields fields;
    for (auto& [key, member] : value.as_object()) {
        if (key == "args") {
            // A null counts as no arguments; for the four required fields it fails the whole pin.
            if (member.is_null()) continue;
            if (!member.is_string()) return std::nullopt;
            fields.args = std::move(member.as_string());
        } else if (auto* field = text_field(fields, key)) {
            if (!member.is_string()) return std::nullopt;
            *field = std::move(member.as_string());
        }
    }
    return pin_from_fields(std::move(fields));
}

std::optional<std::vector<Pin>> pins_from_text(std::string_view text) {
    StrictJsonReader reader(text);
    if (!reader.enter_array()) return std::nullopt;
    std::vector<Pin> pins;
    while (reader.next_element()) {
        auto pin = read_pin(reader);
        // One bad pin rejects the whole list, so a caller never gets a shortened list that looks
        // complete.
        if (!pin) return std::nullopt;
        pins.push_back(std::move(*pin));
    }
    // The loop ending is not yet success; the reader must also confirm that the text ended
    // properly.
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
    // Left out when absent, while an empty text is written as "", so the two stay distinct when
    // read back.
    if (pin.args) members.emplace_back("args", json_quote(*pin.args));
    return json_object(members, style, depth);
}

std::string render_pins(const std::vector<Pin>& pins, JsonStyle style) {
    std::vector<std::string> elements;
    elements.reserve(pins.size());
    // Depth 1, because each pin sits one level inside the array.
    for (const auto& pin : pins) elements.push_back(render_pin(pin, style, 1));
    return json_array(elements, style);
}

}  // namespace ostavel
