#pragma once
// The settings live in memory (LiveSettings); `settings.json` is read once at start-up and
// written on every change.

#include "core/data/data_file.h"
#include "core/data/settings.h"
#include "core/dock/dock_controller.h"
#include "core/os_ports.h"
#include "text/result.h"

#include <filesystem>

namespace ostavel {

// The record in the file; all defaults when it is missing or invalid. The scale is taken as
// stored, not clamped.
Settings load_settings(const std::filesystem::path& settings_file);

// The new record, with its scale clamped, is put in effect and written to the folder's file;
// then a changed `autostart` is carried to the registration and the dock is laid out again. A
// failed write is the result, the new values stay in effect in memory, and the registration and
// the dock are left as they were.
Status apply_settings(LiveSettings& live, const DataFolder& folder, AutostartFacility& autostart, DockController& dock,
                      Settings settings);

}  // namespace ostavel
