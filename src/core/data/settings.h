#pragma once
// The user's settings, their JSON forms (the pretty `settings.json` and the compact wire form),
// and the copy in memory that the program's threads share.

#include "bridge_contract.h"
#include "text/enum_names.h"
#include "text/json_text.h"
#include "text/strict_json.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace ostavel {

enum class DockEdge { top, left, right };
enum class ThemeMode { system, dark, light };

inline constexpr EnumNames<DockEdge, 3> kEdgeNames{{
    {DockEdge::top, "top"},
    {DockEdge::left, "left"},
    {DockEdge::right, "right"},
}};
inline constexpr EnumNames<ThemeMode, 3> kThemeNames{{
    {ThemeMode::system, "system"},
    {ThemeMode::dark, "dark"},
    {ThemeMode::light, "light"},
}};

// The defaults are those of bridge_contract.json, which the page shares.
struct Settings {
    DockEdge edge = value_of(kEdgeNames, contract::setting_default::edge).value();
    ThemeMode theme = value_of(kThemeNames, contract::setting_default::theme).value();
    double uiScale = contract::setting_default::uiScale;
    std::uint64_t revealDelayMs = contract::setting_default::revealDelayMs;
    std::uint64_t hideDelayMs = contract::setting_default::hideDelayMs;
    bool autostart = contract::setting_default::autostart;
    std::string locale{contract::setting_default::locale};

    bool operator==(const Settings&) const = default;
};

inline constexpr double kMinUiScale = 0.8;
inline constexpr double kMaxUiScale = 1.2;

// The size factor as stored and as the dock is laid out with.
inline double clamp_ui_scale(double scale) { return std::min(kMaxUiScale, std::max(kMinUiScale, scale)); }

std::string_view to_string(DockEdge edge);
std::string_view to_string(ThemeMode theme);
std::optional<DockEdge> dock_edge_from_string(std::string_view text);
std::optional<ThemeMode> theme_mode_from_string(std::string_view text);

// A record by the reading rules: every key optional with its default, other keys ignored,
// a value of the wrong kind (null included) makes the whole record invalid.
std::optional<Settings> settings_from_json(const JsonValue& value);

// A whole `settings.json` text; nothing when it is invalid.
std::optional<Settings> settings_from_text(std::string_view text);

std::string render_settings(const Settings& settings, JsonStyle style);

// The settings in effect, read by the UI thread, the edge watcher and the workers. The lock is
// held for a copy only.
class LiveSettings {
public:
    explicit LiveSettings(Settings settings = {}) : settings_(std::move(settings)) {}
    Settings get() const {
        std::lock_guard lock(lock_);
        return settings_;
    }
    // Puts `settings` in effect and answers the ones it replaced.
    Settings exchange(Settings settings) {
        std::lock_guard lock(lock_);
        return std::exchange(settings_, std::move(settings));
    }

private:
    mutable std::mutex lock_;
    Settings settings_;
};

}  // namespace ostavel
