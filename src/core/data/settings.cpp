#include "core/data/settings.h"

#include "text/enum_names.h"

namespace ostavel {
namespace {

// The words each enumeration takes are the contract's, in its order.
template <class E, std::size_t N>
constexpr bool same_words(const EnumNames<E, N>& names, const std::array<std::string_view, N>& words) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i].second != words[i]) return false;
    }
    return true;
}
static_assert(same_words(kEdgeNames, contract::setting_values::edge), "edge words differ from bridge_contract.json");
static_assert(same_words(kThemeNames, contract::setting_values::theme), "theme words differ from bridge_contract.json");
static_assert(value_of(kEdgeNames, contract::setting_default::edge), "the default edge is not an edge");
static_assert(value_of(kThemeNames, contract::setting_default::theme), "the default theme is not a theme");

// Each reader leaves `out` alone when the key is missing and answers false on a bad value.
template <class E, std::size_t N>
bool read_enum(const JsonValue& object, const char* key, const EnumNames<E, N>& names, E& out) {
    const JsonValue* given = object.find(key);
    if (given == nullptr) return true;
    if (!given->is_string()) return false;
    auto value = value_of(names, given->as_string());
    if (!value) return false;
    out = *value;
    return true;
}

bool read_delay(const JsonValue& object, const char* key, std::uint64_t& out) {
    const JsonValue* given = object.find(key);
    if (given == nullptr) return true;
    // Only a plain non-negative integer: no sign, fraction or exponent.
    if (!given->is_number_unsigned()) return false;
    out = given->as_unsigned();
    return true;
}

}  // namespace

std::string_view to_string(DockEdge edge) { return name_of(kEdgeNames, edge); }
std::string_view to_string(ThemeMode theme) { return name_of(kThemeNames, theme); }
std::optional<DockEdge> dock_edge_from_string(std::string_view text) { return value_of(kEdgeNames, text); }
std::optional<ThemeMode> theme_mode_from_string(std::string_view text) { return value_of(kThemeNames, text); }

std::optional<Settings> settings_from_json(const JsonValue& value) {
    if (!value.is_object()) return std::nullopt;
    Settings s;
    if (!read_enum(value, "edge", kEdgeNames, s.edge)) return std::nullopt;
    if (!read_enum(value, "theme", kThemeNames, s.theme)) return std::nullopt;
    if (const JsonValue* scale = value.find("uiScale")) {
        if (!scale->is_number()) return std::nullopt;
        s.uiScale = scale->as_double();
    }
    if (!read_delay(value, "revealDelayMs", s.revealDelayMs)) return std::nullopt;
    if (!read_delay(value, "hideDelayMs", s.hideDelayMs)) return std::nullopt;
    if (const JsonValue* autostart = value.find("autostart")) {
        if (!autostart->is_boolean()) return std::nullopt;
        s.autostart = autostart->as_bool();
    }
    if (const JsonValue* locale = value.find("locale")) {
        if (!locale->is_string()) return std::nullopt;
        s.locale = locale->as_string();
    }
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
            {"edge", json_quote(to_string(s.edge))},
            {"theme", json_quote(to_string(s.theme))},
            {"uiScale", json_number(s.uiScale)},
            {"revealDelayMs", std::to_string(s.revealDelayMs)},
            {"hideDelayMs", std::to_string(s.hideDelayMs)},
            {"autostart", s.autostart ? "true" : "false"},
            {"locale", json_quote(s.locale)},
        },
        style);
}

}  // namespace ostavel
