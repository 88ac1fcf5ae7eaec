#pragma once
// The page's own origin on WebKitGTK: a custom scheme that answers only the embedded files, by
// exact path, each with the page's content policy.

#include "core/shell_config.h"

#include <string_view>

namespace ostavel {

inline constexpr EmbeddedOrigin kUiOrigin{"ostavel", ""};
inline constexpr std::string_view kUiStartPage = "ostavel://dock/index.html";

// Registers the scheme on the default web context, before any web view loads.
void register_ui_scheme();

}  // namespace ostavel
