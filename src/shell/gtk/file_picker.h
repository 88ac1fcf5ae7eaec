#pragma once
// The system's open dialog for the page's "browse" buttons: files (several) or one folder.

#include "text/json_value.h"

#include <gtk/gtk.h>

#include <functional>
#include <string>

namespace ostavel {

// `options` holds the booleans `directory` and `multiple`. `reply` gets the chosen path (a JSON
// string), the paths (a JSON array) when several were allowed, or null when cancelled.
void open_file_picker(GtkWindow* parent, const JsonValue& options, std::function<void(bool, std::string)> reply);

}  // namespace ostavel
