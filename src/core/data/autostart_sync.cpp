/*
 * Matches the login registration to the autostart setting by calling enable or disable on the
 * given facility; both entry points return nothing, so a caller cannot tell that a call failed.
 */
#include "core/data/autostart_sync.h"

#include "core/diagnostics.h"

namespace ostavel {
namespace {

void report_failure(std::string_view what, const Status& changed) {
    if (!changed.ok()) report(std::string(what) + ": " + changed.error());
}

}  // namespace

void resync_autostart(AutostartFacility& facility, bool autostart) {
    if (autostart) {
        report_failure("autostart path resync failed", facility.enable());
        return;
    }
    auto enabled = facility.is_enabled();
    // A failed query skips the disable and is not reported.
    if (enabled.ok() && enabled.value()) report_failure("autostart path resync failed", facility.disable());
}

void reconcile_autostart(AutostartFacility& facility, bool was, bool now) {
    if (was == now) return;
    auto enabled = facility.is_enabled();
    // After a failed query, switching on still tries to enable, while switching off does nothing.
    bool registered = enabled.ok() && enabled.value();
    if (registered && !now) report_failure("autostart sync failed", facility.disable());
    if (!registered && now) report_failure("autostart sync failed", facility.enable());
}

}  // namespace ostavel
