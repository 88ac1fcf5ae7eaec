#pragma once
// The settings live in memory behind the settings lock; `settings.json` is read once at
// start-up and written on every change.

#include "core/app_state.h"
#include "core/dock_operations.h"
#include "core/os_ports.h"
#include "core/result.h"
#include "core/settings.h"

#include <filesystem>

namespace ostavel {

// The record in the file; all defaults when it is missing or invalid. The scale is taken as
// stored, not clamped.
Settings load_settings(const std::filesystem::path& settings_file);

Settings settings_snapshot(AppState& state);

// The new record, with its scale clamped, replaces the one in memory and is written to the
// file; then a changed `autostart` is carried to the registration and a revealed dock is laid
// out again. A failed write is the result, the new values stay in effect in memory, and the
// registration and the dock are left as they were.
Status apply_settings(const Dock& dock, FileSystem& files, AutostartFacility& autostart, Settings settings);

}  // namespace ostavel
