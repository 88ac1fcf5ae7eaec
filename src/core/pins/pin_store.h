#pragma once
// The pin list lives only in `pins.json`: every operation reads the file, and every change
// writes the whole list back in one atomic replace. A change holds the file's lock from its read
// to its write, so that changes from other processes (ostavel-cmd) are never lost; readers see
// the old file or the new one whole.

#include "core/data/data_file.h"
#include "core/os_ports.h"
#include "core/pins/pin.h"
#include "core/pins/shortcut_traits.h"
#include "text/result.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ostavel {

// The list in the file; empty when the file is missing or invalid.
std::vector<Pin> load_pins(const std::filesystem::path& pins_file);
Status save_pins(const DataFolder& folder, const std::vector<Pin>& pins);

// The operations behind the pin commands, on the pins file of the data folder.
std::vector<Pin> list_pins(const std::filesystem::path& data_dir);
// `shortcuts` says what else than ".exe" and ".lnk" makes an app on this desktop; `reader`
// reads such a shortcut: the new pin is labelled with the name the apps scan lists it by, so
// that a pin added by path reads as one added from the scan (a nameless shortcut, or any other
// target, is labelled by derive_label).
Result<Pin> add_pin(const DataFolder& folder, RandomSource& random, std::string_view target,
                    const ShortcutTraits& shortcuts, ShortcutReader& reader);
Status update_pin(const DataFolder& folder, const Pin& pin);
Status remove_pin(const DataFolder& folder, std::string_view id);
Status reorder_pins(const DataFolder& folder, const std::vector<std::string>& ids);

PinKind classify_target(std::string_view trimmed_target, const ShortcutTraits& shortcuts);
// The target's file name: without its extension for an app, whole for a file or folder.
std::string derive_label(std::string_view trimmed_target, PinKind kind);

// A random version-4 UUID in its 36-character lower-case form.
Result<std::string> new_pin_id(RandomSource& random);

}  // namespace ostavel
