#pragma once
// What the commands share besides the dock: the data folder, the settings in effect, the launch
// debounce and the pinned programs last read. Each member guards itself.

#include "app/known_pinned_programs.h"
#include "core/data/settings.h"
#include "core/launching/pin_launch.h"

#include <filesystem>

namespace ostavel {

struct AppState {
    explicit AppState(std::filesystem::path data_folder, Settings loaded = {})
        : data_dir(std::move(data_folder)), settings(std::move(loaded)) {}
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    const std::filesystem::path data_dir;
    LiveSettings settings;
    LaunchDebounce launches;
    KnownPinnedPrograms pinned_programs;
};

}  // namespace ostavel
