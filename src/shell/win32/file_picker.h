#pragma once
// The system's open dialog (IFileOpenDialog) for the page's "browse" buttons: files (several)
// or one folder.

#include "text/json_value.h"

#include <windows.h>

#include <functional>
#include <string>

namespace ostavel {

// `options` holds the booleans `directory` and `multiple`. `reply` gets the JSON answer, or
// false and a text when the dialog cannot be shown. Returns when the dialog has closed.
void open_file_picker(HWND parent, const JsonValue& options, const std::function<void(bool, std::string)>& reply);

}  // namespace ostavel
