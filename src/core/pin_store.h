#pragma once
// The pin list lives only in `pins.json`: every operation reads the file, and every change
// writes the whole list back in one atomic replace. No lock: changes come one at a time from
// the UI thread, and other readers see the old file or the new one whole.

#include "core/pin.h"
#include "core/result.h"
#include "core/shortcut_traits.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ostavel {

// The list in the file; empty when the file is missing or invalid.
std::vector<Pin> load_pins(const std::filesystem::path& pins_file);
Status save_pins(const std::filesystem::path& pins_file, const std::vector<Pin>& pins);

// The operations behind the pin commands, on the pins file of `data_dir`.
std::vector<Pin> list_pins(const std::filesystem::path& data_dir);
// `shortcuts` says what else than ".exe" and ".lnk" makes an app on this desktop.
Result<Pin> add_pin(const std::filesystem::path& data_dir, std::string_view target, const ShortcutTraits& shortcuts);
Status update_pin(const std::filesystem::path& data_dir, const Pin& pin);
Status remove_pin(const std::filesystem::path& data_dir, std::string_view id);
Status reorder_pins(const std::filesystem::path& data_dir, const std::vector<std::string>& ids);

PinKind classify_target(std::string_view trimmed_target, const ShortcutTraits& shortcuts);
std::string derive_label(std::string_view trimmed_target, PinKind kind);

// A random version-4 UUID in its 36-character lower-case form.
Result<std::string> new_pin_id();

}  // namespace ostavel
