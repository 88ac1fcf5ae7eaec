/*
 * Turns the settings record into JSON and back. Both directions are expanded from the one list
 * OSTAVEL_SETTINGS, so a setting added there is read and written here too, provided its type has a
 * read_setting and a setting_json overload. Text goes through the strict parser to
 * settings_from_json, which gives a whole record or nothing; render_settings goes the other way.
 */
#include "core/data/settings.h"

#include "text/enum_names.h"

namespace ostavel {
namespace {

// Each reader leaves `out` alone when the key is missing and answers false on a bad value (null
// included).
template <class E>
    requires std::is_enum_v<E>
bool read_setting(const JsonValue& given, E& out) {
    if (!given.is_string()) return false;
    auto value = value_of(names_of(out), given.as_string());
    // An unknown word is a bad value like a wrong kind; it does not fall back to the default.
    if (!value) return false;
    out = *value;
    return true;
}

bool read_setting(const JsonValue& given, double& out) {
    if (!given.is_number()) return false;
    out = given.as_double();
    return true;
}

bool read_setting(const JsonValue& given, std::uint64_t& out) {
    // Only a plain non-negative integer: no sign, fraction or exponent.
    if (!given.is_number_unsigned()) return false;
    out = given.as_unsigned();
    return true;
}

bool read_setting(const JsonValue& given, bool& out) {
    if (!given.is_boolean()) return false;
    out = given.as_bool();
    return true;
}

bool read_setting(const JsonValue& given, std::string& out) {
    if (!given.is_string()) return false;
    out = given.as_string();
    return true;
}

template <class E>
    requires std::is_enum_v<E>
std::string setting_json(E value) {
    return json_quote(to_string(value));
}
// These overloads are chosen by the member's type, so changing a setting's type also changes its
// JSON form.
std::string setting_json(double value) { return json_number(value); }
std::string setting_json(std::uint64_t value) { return std::to_string(value); }
std::string setting_json(bool value) { return value ? "true" : "false"; }
std::string setting_json(const std::string& value) { return json_quote(value); }

}  // namespace

std::optional<Settings> settings_from_json(const JsonValue& value) {
    if (!value.is_object()) return std::nullopt;
    // Starts from the defaults, which is what a missing key keeps.
    Settings s;
// The same token gives both the JSON key and the member name, so the two cannot drift apart;
// renaming a member renames its key in stored files.
#define OSTAVEL_READ_SETTING(type, key, default_value)                                    \
    if (const JsonValue* given = value.find(#key); given && !read_setting(*given, s.key)) { \
        return std::nullopt;                                                              \
    }
    // The first bad value returns at once and the half-filled record is dropped.
    OSTAVEL_SETTINGS(OSTAVEL_READ_SETTING)
#undef OSTAVEL_READ_SETTING
    return s;
}

std::optional<Settings> settings_from_text(std::string_view text) {
    auto value = parse_strict_json(text);
    if (!value) return std::nullopt;
    return settings_from_json(*value);
}

std::string render_settings(const Settings& s, JsonStyle style) {
    return json_object(
        {
#define OSTAVEL_RENDER_SETTING(type, key, default_value) {#key, setting_json(s.key)},
            OSTAVEL_SETTINGS(OSTAVEL_RENDER_SETTING)
#undef OSTAVEL_RENDER_SETTING
        },
        style);
}

}  // namespace ostavel
