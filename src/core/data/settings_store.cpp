/*
 * Loads the settings and carries a change through in a fixed order: memory, file, login
 * registration, dock.
 */
#include "core/data/settings_store.h"

#include "core/data/autostart_sync.h"
#include "core/data/data_file.h"

namespace ostavel {

Settings load_settings(const std::filesystem::path& settings_file) {
    return read_data_record(settings_file, settings_from_text).record.value_or(Settings{});
}

Status apply_settings(LiveSettings& live, const DataFolder& folder, AutostartFacility& autostart, DockController& dock,
                      Settings settings) {
    // Clamped before memory and file see it, so both hold the same scale: 1.5 becomes 1.2.
    settings.uiScale = clamp_ui_scale(settings.uiScale);
    // The replaced record is the only source of the earlier autostart value, which
    // reconcile_autostart needs below.
    bool autostart_was = live.exchange(settings).autostart;
    auto path = folder.paths().settings;
    // Taken before the file is read again, so the check for a damaged file and the replace fall
    // under one lock.
    auto lock = folder.files.lock_for_change(path);
    if (!lock.ok()) return Error{lock.error()};
    // Read again now: the file may have been edited by hand since start-up.
    Status written = replace_data_file(folder.files, path, render_settings(settings, JsonStyle::pretty),
                                       read_data_record(path, settings_from_text).unreadable);
    if (!written.ok()) return written;
    reconcile_autostart(autostart, autostart_was, settings.autostart);
    dock.relayout();
    return {};
}

}  // namespace ostavel
