/*
 * Turns a call's JSON arguments into typed values and lays given settings over a base record. Each
 * getter looks its key up through member() and then checks the type itself; either step records
 * its failure in the one error_, after which lookups answer nothing. A body can therefore ask for
 * its arguments, test failed() once, and only then dereference them. The settings functions expand
 * OSTAVEL_SETTINGS, so they cover its entries in its order, and the values_of overloads word what
 * each may take.
 */
#include "app/command_arguments.h"

#include "text/json_text.h"

#include <cstdint>
#include <type_traits>

namespace ostavel {
namespace {

// The values a setting of this type may take, worded for people; the words of an enumeration are
// the contract's.
template <class E>
    requires std::is_enum_v<E>
std::string values_of(E value) {
    // The value only selects the enumeration. With three names the separators are ", " and then "
    // or "; with two there is just " or ".
    const auto& names = names_of(value);
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += i + 1 == names.size() ? " or " : ", ";
        out += json_quote(names[i].second);
    }
    return out;
}
std::string values_of(double) { return "a number"; }
std::string values_of(std::uint64_t) { return "a whole number, 0 or more"; }
std::string values_of(bool) { return "true or false"; }
std::string values_of(const std::string&) { return "a string"; }

}  // namespace

CommandArguments::CommandArguments(std::string_view command, std::optional<ArgumentObject> object)
    : command_(command), object_(std::move(object)) {
    // With the error set from the start, member() returns before it would dereference the empty
    // object_.
    if (!object_) error_ = "invalid args for command `" + command_ + "`: expected a JSON object";
}

const JsonValue* CommandArguments::member(std::string_view key) {
    if (failed()) return nullptr;
    std::string name(key);
    // Checked before the lookup, so that a key given twice is refused and neither value is picked.
    // A repeated key that no getter asks for does not fail the call.
    if (object_->spoiled_keys.count(name) != 0) {
        fail(key, "repeated key");
        return nullptr;
    }
    const JsonValue* value = object_->members.find(name);
    if (value == nullptr) fail(key, "missing required key " + name);
    return value;
}

void CommandArguments::fail(std::string_view key, std::string_view reason) {
    // Reached only while error_ is empty, so the first failure is the one kept. A number given as
    // id to pins_remove reads: invalid args `id` for command `pins_remove`: expected a string.
    error_ = "invalid args `" + std::string(key) + "` for command `" + command_ + "`: " + std::string(reason);
}

std::optional<std::string> CommandArguments::text(std::string_view key) {
    const JsonValue* value = member(key);
    if (value == nullptr) return std::nullopt;
    if (!value->is_string()) {
        fail(key, "expected a string");
        return std::nullopt;
    }
    return value->as_string();
}

std::optional<bool> CommandArguments::boolean(std::string_view key) {
    const JsonValue* value = member(key);
    if (value == nullptr) return std::nullopt;
    if (!value->is_boolean()) {
        fail(key, "expected a boolean");
        return std::nullopt;
    }
    return value->as_bool();
}

std::optional<std::vector<std::string>> CommandArguments::texts(std::string_view key) {
    const JsonValue* value = member(key);
    if (value == nullptr) return std::nullopt;
    std::vector<std::string> out;
    // An empty array is valid and gives an empty list, while one element that is not a string
    // refuses the whole argument.
    bool all_strings = value->is_array();
    if (all_strings) {
        for (const auto& element : value->as_array()) {
            if (!element.is_string()) {
                all_strings = false;
                break;
            }
            out.push_back(element.as_string());
        }
    }
    if (!all_strings) {
        fail(key, "expected an array of strings");
        return std::nullopt;
    }
    return out;
}

std::optional<Pin> CommandArguments::pin(std::string_view key) {
    const JsonValue* value = member(key);
    if (value == nullptr) return std::nullopt;
    auto pin = pin_from_json(*value);
    if (!pin) fail(key, "expected a pin object");
    return pin;
}

std::optional<Settings> CommandArguments::settings(std::string_view key) {
    const JsonValue* value = member(key);
    if (value == nullptr) return std::nullopt;
    // Starting from a default record, not the settings in effect, means that a key left out is
    // reset to its default.
    auto settings = settings_over(Settings{}, *value);
    if (!settings.ok()) {
        fail(key, settings.error());
        return std::nullopt;
    }
    return std::move(settings).value();
}

std::vector<SettingValues> setting_values() {
    // Needed only for the types of its fields, which choose the values_of overload; the default
    // values are not shown.
    Settings defaults;
    return {
#define OSTAVEL_SETTING_VALUES(type, key, default_value) {#key, values_of(defaults.key)},
        OSTAVEL_SETTINGS(OSTAVEL_SETTING_VALUES)
#undef OSTAVEL_SETTING_VALUES
    };
}

// Each key is read alone by the record's own reader, so that its rules stay in one place.
Result<Settings> settings_over(Settings base, const JsonValue& given) {
    // For each setting present in `given`, an object holding just that key is read into a full
    // record, and only that field is taken from it, so the defaults around it never reach `base`.
    // `base` is a copy, so an error halfway leaves the caller's settings untouched. With two bad
    // values, the error names the one that comes first in OSTAVEL_SETTINGS, whatever their order
    // in `given`.
    if (!given.is_object()) return Error{"expected a settings object"};
#define OSTAVEL_SETTING_OVER(type, key, default_value)                                  \
    if (const JsonValue* value = given.find(#key)) {                                    \
        auto read = settings_from_json(JsonValue(JsonValue::Object{{#key, *value}}));   \
        if (!read) return Error{std::string(#key) + " must be " + values_of(base.key)}; \
        base.key = std::move(read->key);                                                \
    }
    OSTAVEL_SETTINGS(OSTAVEL_SETTING_OVER)
#undef OSTAVEL_SETTING_OVER
    return base;
}

}  // namespace ostavel
