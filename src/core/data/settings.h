#pragma once
// The user's settings, their JSON forms (the pretty `settings.json` and the compact wire form),
// and the copy in memory that the program's threads share.

#include "settings_fields.h"
#include "text/enum_names.h"
#include "text/json_text.h"
#include "text/strict_json.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace ostavel {

// One member per setting of the contract, with its default, in the contract's order.
struct Settings {
#define OSTAVEL_SETTING_MEMBER(type, key, default_value) type key = default_value;
    OSTAVEL_SETTINGS(OSTAVEL_SETTING_MEMBER)
#undef OSTAVEL_SETTING_MEMBER

    bool operator==(const Settings&) const = default;
};

inline constexpr double kMinUiScale = 0.8;
inline constexpr double kMaxUiScale = 1.2;

// The size factor as stored and as the dock is laid out with.
inline double clamp_ui_scale(double scale) { return std::min(kMaxUiScale, std::max(kMinUiScale, scale)); }

// A setting's word, for each enumeration of the settings.
template <class E>
    requires std::is_enum_v<E>
constexpr std::string_view to_string(E value) {
    return name_of(names_of(value), value);
}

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
