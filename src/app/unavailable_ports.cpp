/*
 * Fills the process list, starter and start-with-login ports where the platform offers none: each
 * call fails at once with an error that names the facility, and nothing is started or changed.
 */
#include "app/unavailable_ports.h"

namespace ostavel {
namespace {

// Returned as it is by methods of either result type, Status or Result. For example, "process
// list" gives "process list not available on this platform yet".
Error not_yet(std::string_view what) { return Error{std::string(what) + " not available on this platform yet"}; }

}  // namespace

Result<std::vector<RunningProcess>> UnavailableProcessList::snapshot() { return not_yet("process list"); }

Status UnavailableStarter::start_shortcut(const std::string&, const std::optional<std::string>&) {
    return not_yet("starting shortcuts");
}

Status UnavailableStarter::spawn(const std::string&, const std::vector<std::string>&,
                                 const std::optional<std::string>&) {
    return not_yet("starting programs");
}

Status UnavailableStarter::open_with_shell(const std::string&) { return not_yet("opening with the desktop"); }

Result<bool> UnavailableAutostart::is_enabled() { return not_yet("start with login"); }
Status UnavailableAutostart::enable() { return not_yet("start with login"); }
Status UnavailableAutostart::disable() { return not_yet("start with login"); }

}  // namespace ostavel
