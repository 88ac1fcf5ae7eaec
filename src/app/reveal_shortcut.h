#pragma once
// The revealShortcut setting put into effect: its text read as a combination and held.

#include "core/dock/host_ports.h"

#include <string_view>

namespace ostavel {

// An empty setting releases the shortcut. A failure names the combination and why it is not
// held; the one held before stays.
Status hold_reveal_shortcut(ShortcutGrab& grab, std::string_view setting);

}  // namespace ostavel
