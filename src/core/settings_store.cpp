/*
 * Keeps one settings record in two places: in memory, where readers copy it under the lock, and as
 * text on disk. Text that is missing or cannot be read as a record falls back to the defaults on
 * loading.
 */
#include "core/settings_store.h"

#include "core/data_file.h"
#include "core/data_folder.h"

#include <algorithm>

namespace ostavel {
namespace {

bool is_settings_record(std::string_view contents) { return settings_from_text(contents).has_value(); }

}  // namespace

Settings load_settings(const std::filesystem::path& settings_file) {
    auto text = read_text_file(settings_file);
    if (!text) return {};
    return settings_from_text(*text).value_or(Settings{});
}

Settings settings_snapshot(AppState& state) {
    std::lock_guard lock(state.settings_lock);
    return state.settings;
}

Status apply_settings(AppState& state, Settings settings) {
    settings.uiScale = std::min(kMaxUiScale, std::max(kMinUiScale, settings.uiScale));
    {
        // The lock covers only the assignment, so readers do not wait while the file is written.
        std::lock_guard lock(state.settings_lock);
        state.settings = settings;
    }
    return replace_data_file(data_paths(state.data_dir).settings, render_settings(settings, JsonStyle::pretty),
                             is_settings_record);
}

}  // namespace ostavel
