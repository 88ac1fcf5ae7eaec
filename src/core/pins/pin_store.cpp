/*
 * Turns a target the user gave into a stored pin and edits the stored list. Reads go through
 * read_pin_file without a lock, while each change is a callback handed to change_pins, which
 * locks, reads, edits and writes. The callback's own result is what the caller gets, unless
 * locking or writing fails. For a new pin, the kind is settled first, because the label depends on
 * it, and both come from the trimmed target.
 */
#include "core/pins/pin_store.h"

#include "core/data/data_file.h"
#include "core/pins/target_path.h"
#include "text/unicode.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>

namespace ostavel {
namespace {

// The list as read for a change, and whether the file it came from must be kept aside.
struct PinFile {
    std::vector<Pin> pins;
    bool unreadable = false;
};

// A target of nothing but white space and double quotes names nothing, however the two are mixed:
// trimming takes quotes off the ends only, so '" " "' would leave a lone quote.
bool names_nothing(std::string_view given) {
    // Decoded to code points, so that white space outside ASCII counts too. Empty text also names
    // nothing, as all_of holds for an empty range.
    std::u32string text = decode_utf8(given);
    return std::all_of(text.begin(), text.end(), [](char32_t c) { return c == U'"' || is_white_space(c); });
}

PinFile read_pin_file(const std::filesystem::path& path) {
    auto file = read_data_record(path, pins_from_text);
    // A missing record becomes an empty list; the flag travels along so that change_pins can pass
    // it to the write that replaces the file.
    return {std::move(file.record).value_or(std::vector<Pin>{}), file.unreadable};
}

// Reads the list under the file's lock, lets `change` edit it and writes it back, unless the
// change fails.
template <typename Change>
auto change_pins(const DataFolder& folder, Change change) -> decltype(change(std::declval<std::vector<Pin>&>())) {
    auto path = folder.paths().pins;
    // Held until this function returns. Reading before the lock would let another process write in
    // between, and its change would be overwritten here.
    auto lock = folder.files.lock_for_change(path);
    if (!lock.ok()) return Error{lock.error()};
    PinFile file = read_pin_file(path);
    auto changed = change(file.pins);
    // A failed change returns before the write, so the file keeps its content even if the callback
    // had already touched the list.
    if (!changed.ok()) return changed;
    Status written = replace_data_file(folder.files, path, render_pins(file.pins, JsonStyle::pretty), file.unreadable);
    if (!written.ok()) return Error{written.error()};
    return changed;
}

std::string default_label(std::string_view trimmed_target, PinKind kind, const ShortcutTraits& shortcuts,
                          ShortcutReader& reader) {
    // Only a shortcut is read for its name; a plain ".exe" goes straight to derive_label, as does
    // a shortcut whose name is absent or empty.
    if (kind == PinKind::app && is_shortcut_target(shortcuts, trimmed_target)) {
        std::string shortcut(trimmed_target);
        auto name = shortcuts.display_name(path_from_text(shortcut), reader.read_app_shortcut(shortcut));
        if (name && !name->empty()) return *name;
    }
    return derive_label(trimmed_target, kind);
}

}  // namespace

std::vector<Pin> load_pins(const std::filesystem::path& pins_file) { return read_pin_file(pins_file).pins; }

Status save_pins(const DataFolder& folder, const std::vector<Pin>& pins) {
    // The list just read is replaced whole, but the read still matters: it tells whether the
    // present file is unreadable.
    return change_pins(folder, [&](std::vector<Pin>& list) -> Status {
        list = pins;
        return {};
    });
}

std::vector<Pin> list_pins(const std::filesystem::path& data_dir) { return load_pins(data_paths(data_dir).pins); }

Result<Pin> add_pin(const DataFolder& folder, RandomSource& random, std::string_view target,
                    const ShortcutTraits& shortcuts, ShortcutReader& reader) {
    // Must come before classify_target, which reads the last character: past this check the
    // trimmed text holds at least one character.
    if (names_nothing(target)) return Error{"Empty path"};
    std::string_view trimmed = trim_target(target);
    if (Status clean = require_nul_free("Path", trimmed); !clean.ok()) return Error{clean.error()};

    PinKind kind = classify_target(trimmed, shortcuts);
    auto id = new_pin_id(random);
    if (!id.ok()) return Error{id.error()};
    Pin pin{std::move(id).value(), default_label(trimmed, kind, shortcuts, reader), kind, std::string(trimmed),
            std::nullopt};
    // Label and id are ready before the lock is taken, so a slow shortcut read keeps no other
    // process waiting. The pin goes to the end, even when another has the same target.
    return change_pins(folder, [&](std::vector<Pin>& pins) -> Result<Pin> {
        pins.push_back(pin);
        return pin;
    });
}

Status update_pin(const DataFolder& folder, const Pin& pin) {
    if (Status clean = require_nul_free("Path", pin.target); !clean.ok()) return clean;
    if (Status clean = require_nul_free("Arguments", pin.args.value_or("")); !clean.ok()) return clean;
    return change_pins(folder, [&](std::vector<Pin>& pins) -> Status {
        auto found = std::find_if(pins.begin(), pins.end(), [&](const Pin& p) { return p.id == pin.id; });
        if (found == pins.end()) return Error{"Pin not found: " + pin.id};
        *found = pin;
        return {};
    });
}

Status remove_pin(const DataFolder& folder, std::string_view id) {
    return change_pins(folder, [&](std::vector<Pin>& pins) -> Status {
        // An unknown id is no failure: nothing is erased and the list is written back as it was.
        std::erase_if(pins, [&](const Pin& p) { return p.id == id; });
        return {};
    });
}

Status reorder_pins(const DataFolder& folder, const std::vector<std::string>& ids) {
    return change_pins(folder, [&](std::vector<Pin>& pins) -> Status {
        std::unordered_map<std::string_view, std::size_t> first_position;
        // The keys are views into `ids`, which outlives the map. An id given twice keeps its first
        // position, as try_emplace leaves an existing entry alone.
        for (std::size_t i = 0; i < ids.size(); ++i) first_position.try_emplace(ids[i], i);
        auto rank = [&](const Pin& p) {
            auto it = first_position.find(p.id);
            return it == first_position.end() ? ids.size() : it->second;
        };
        // Pins not named in `ids` share the rank ids.size(), so they follow the named ones, and
        // the stable sort keeps their order: pins A, B, C, D with ids C, A get ranks 1, 2, 0, 2
        // and become C, A, B, D.
        std::stable_sort(pins.begin(), pins.end(), [&](const Pin& a, const Pin& b) { return rank(a) < rank(b); });
        return {};
    });
}

PinKind classify_target(std::string_view trimmed_target, const ShortcutTraits& shortcuts) {
    std::error_code ignored;
    // Asked first, so that an existing folder named "tools.exe" is a folder and not an app. An
    // error, as for a path that is not there, counts as no directory and leaves the choice to the
    // rules below.
    if (std::filesystem::is_directory(path_from_text(trimmed_target), ignored)) return PinKind::folder;
    // Where programs carry no extension (an execute bit on Linux), the file itself says so.
    if (shortcuts.is_program(std::string(trimmed_target))) return PinKind::app;
    if (auto name = file_name(trimmed_target)) {
        if (auto ext = extension(*name)) {
            bool app = equals_ignoring_ascii_case(*ext, "exe") || equals_ignoring_ascii_case(*ext, "lnk") ||
                       has_shortcut_extension(shortcuts, *name);
            return app ? PinKind::app : PinKind::file;
        }
    }
    // Reached without an extension: "D:\Gone\" is a folder by its last character even when it does
    // not exist, "D:\Gone" a file. The target must not be empty.
    return is_path_separator(trimmed_target.back()) ? PinKind::folder : PinKind::file;
}

std::string derive_label(std::string_view trimmed_target, PinKind kind) {
    std::string_view base = strip_trailing_separators(trimmed_target);
    auto name = file_name(base);
    // Without a last component the stripped path serves as label: "C:\" gives "C:".
    if (!name) return std::string(base);
    return std::string(kind == PinKind::app ? stem(*name) : *name);
}

Result<std::string> new_pin_id(RandomSource& random) {
    std::array<std::uint8_t, 16> bytes{};
    if (Status filled = random.fill(bytes); !filled.ok()) return Error{filled.error()};
    // The high four bits are fixed and the low four stay random: 0xAB becomes 0x4B.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // variant 10
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    id.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 give groups of 8, 4, 4, 4 and 12 digits, 36
        // characters with the hyphens.
        if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
        id += kHex[bytes[i] >> 4];
        id += kHex[bytes[i] & 0x0F];
    }
    return id;
}

}  // namespace ostavel
