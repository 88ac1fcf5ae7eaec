#pragma once
// The command layer as a program of ours runs it: the shared state, the clock, the blocking pool
// and the context the command bodies use. The dock and ostavel-cmd both build theirs here.

#include "app/command_router.h"
#include "app/system_clock.h"
#include "app/thread_pool.h"

#include <filesystem>

namespace ostavel {

class CommandService {
public:
    // `data_changed`: see CommandContext::data_changed.
    CommandService(std::filesystem::path data_folder, Settings settings, OsPorts os, Desktop& desktop,
                   EventSink& events, ShortcutGrab& shortcut, std::size_t pool_threads,
                   std::function<void(std::string_view what)> data_changed = {});

    AppState& state() { return state_; }
    DockController& dock() { return dock_; }
    SteadyClock& clock() { return clock_; }
    // Every command replies once through `reply`; see route_command.
    void run(std::string_view name, std::optional<ArgumentObject> arguments, const ReplySink& reply) {
        route_command(context_, name, std::move(arguments), reply);
    }
    void run(std::string_view name, std::string_view arguments_json, const ReplySink& reply) {
        route_command(context_, name, arguments_json, reply);
    }

private:
    AppState state_;
    DockController dock_;
    SystemSteadyClock clock_;
    ThreadPool pool_;
    // Declared after the pool, so closed before it: closing runs the data commands still queued,
    // and a queued launch still hands its work to the pool.
    ThreadPool data_files_;
    CommandContext context_;
};

}  // namespace ostavel
