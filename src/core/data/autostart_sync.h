#pragma once
// Keeping the start-with-login registration in line with the `autostart` setting. Failures are
// one line on the standard error stream; they never stop the program or a command.

#include "core/os_ports.h"

namespace ostavel {

// At start-up: with the setting on, register again (the program may have moved, or the user
// disabled the entry); with it off, unregister an entry that is enabled.
void resync_autostart(AutostartFacility& facility, bool autostart);

// After a settings change: only when the value changed, and only what the registration lacks.
// A question that fails counts as not registered.
void reconcile_autostart(AutostartFacility& facility, bool was, bool now);

}  // namespace ostavel
