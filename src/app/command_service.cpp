/*
 * Wires the command layer's shared state, dock, pools and context together in one constructor.
 */
#include "app/command_service.h"

namespace ostavel {

// The context refers to the members before it, so it is built last. The data-file pool gets
// exactly one thread: a second would let queued commands overlap.
CommandService::CommandService(std::filesystem::path data_folder, Settings settings, OsPorts os, Desktop& desktop,
                               EventSink& events, ShortcutGrab& shortcut, std::size_t pool_threads,
                               std::function<void(std::string_view what)> data_changed)
    : state_(std::move(data_folder), std::move(settings)),
      dock_(desktop, events, state_.settings),
      pool_(pool_threads),
      data_files_(1),
      context_{state_, dock_, os, clock_, pool_, data_files_, shortcut, std::move(data_changed)} {}

}  // namespace ostavel
