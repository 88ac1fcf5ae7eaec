/*
 * Turns folders of shortcuts into one sorted list of entries. For each root, collect_shortcuts
 * gathers the files, path_less puts them in a fixed order and app_entry keeps or drops each one.
 * The sets of seen files, IDs and commands live through all roots, so the first shortcut met wins
 * and the order of roots decides between duplicates. Sorting by name comes last, when the winners
 * are settled.
 */
#include "core/discovery/apps_scan.h"

#include "core/pins/target_key.h"
#include "core/pins/target_path.h"
#include "text/unicode.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>

namespace ostavel {
namespace {

constexpr int kDeepestFolder = 8;

// Precomposed forms only: a name written with combining accents does not match.
constexpr std::array<std::string_view, 3> kUninstallerWords{"unins", "g\u1EE1 c\u00E0i \u0111\u1EB7t",
                                                            "g\u1EE1 b\u1ECF"};

// The key two shortcuts share when they start the same program with the same fixed words.
std::string command_key(const std::vector<std::string>& command) {
    std::string key = normalize_target(command.front());
    // The null separator keeps word boundaries in the key: "a" with "bc" differs from "ab" with
    // "c". Only the program is normalized; its arguments must match exactly. The caller must pass
    // a command that is not empty.
    for (std::size_t i = 1; i < command.size(); ++i) (key += '\0') += command[i];
    return key;
}

// A desktop-file ID: the path below the root, with '/' read as '-'.
std::string shortcut_id(const std::string& root, const std::string& file) {
    // Below the root /r, the file /r/kde/a.desktop gets the ID "kde-a.desktop".
    std::string id = path_text(path_from_text(file).lexically_relative(path_from_text(root)));
    std::replace(id.begin(), id.end(), '/', '-');
    return id;
}

std::optional<ScanEntry> app_entry(const AppScanPorts& ports, const std::string& file,
                                   std::set<std::string>& seen_commands) {
    AppShortcut read = ports.shortcuts.read_app_shortcut(file);
    if (read.hidden) return std::nullopt;
    auto name = ports.traits.display_name(path_from_text(file), read);
    if (!name || name->empty() || is_uninstaller_name(*name)) return std::nullopt;
    if (!read.program || read.command.empty() || !ports.traits.is_program(*read.program)) return std::nullopt;
    // An uninstaller may hide behind a harmless shortcut name.
    std::string program_key = normalize_target(*read.program);
    if (auto program_name = target_file_name(program_key); program_name && is_uninstaller_name(*program_name)) {
        return std::nullopt;
    }
    // Recorded only after the other checks have passed, so a rejected shortcut cannot suppress a
    // usable one with the same command.
    if (!seen_commands.insert(command_key(read.command)).second) return std::nullopt;
    return ScanEntry{std::move(*name), file};
}

}  // namespace

std::vector<ScanEntry> apps_scan(const AppScanPorts& ports) {
    std::vector<ScanEntry> entries;
    std::set<std::string> seen_files;
    std::set<std::string> seen_ids;
    std::set<std::string> seen_commands;
    // Root by root, the user's own first, so that its shortcut to a program is the one kept.
    for (const auto& root : ports.places.app_shortcut_roots()) {
        std::vector<std::string> files;
        collect_shortcuts(path_from_text(root), 0, ports.traits, files);
        // Directory iteration has no guaranteed order; sorting makes the choice between duplicates
        // in one root repeatable.
        std::sort(files.begin(), files.end(), path_less);
        for (const auto& file : files) {
            if (!seen_files.insert(file).second) continue;
            // The ID is recorded before app_entry looks at the file, so even a hidden shortcut
            // masks the same ID in later roots.
            if (ports.traits.first_id_hides_later && !seen_ids.insert(shortcut_id(root, file)).second) continue;
            if (auto entry = app_entry(ports, file, seen_commands)) entries.push_back(std::move(*entry));
        }
    }
    std::vector<std::pair<std::string, ScanEntry>> keyed;
    keyed.reserve(entries.size());
    // std::move is only a cast here: the lower-cased key is complete before emplace_back moves the
    // entry.
    for (auto& entry : entries) keyed.emplace_back(to_lower(entry.name), std::move(entry));
    // Only the keys are compared, and stability keeps entries with equal keys in the order of the
    // scan.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    entries.clear();
    for (auto& [lowered, entry] : keyed) entries.push_back(std::move(entry));
    return entries;
}

void collect_shortcuts(const std::filesystem::path& folder, int depth, const ShortcutTraits& traits,
                       std::vector<std::string>& files) {
    if (depth > kDeepestFolder) return;
    std::error_code error;
    // An error ends this folder's loop but keeps the files already collected.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code unreadable;
        // The status is that of the link itself, so a linked folder is not entered and cannot
        // cause a cycle.
        auto status = it->symlink_status(unreadable);
        if (unreadable) continue;
        if (std::filesystem::is_directory(status)) {
            collect_shortcuts(it->path(), depth + 1, traits, files);
        } else if (has_shortcut_extension(traits, path_text(it->path().filename()))) {
            files.push_back(path_text(it->path()));
        }
    }
}

bool is_uninstaller_name(std::string_view text) {
    std::string lowered = to_lower(text);
    return std::any_of(kUninstallerWords.begin(), kUninstallerWords.end(),
                       [&](std::string_view word) { return lowered.find(word) != std::string::npos; });
}

bool path_less(std::string_view a, std::string_view b) {
    for (;;) {
        auto a_end = a.find_first_of("/\\");
        auto b_end = b.find_first_of("/\\");
        std::string_view a_part = a.substr(0, a_end);
        std::string_view b_part = b.substr(0, b_end);
        // Comparing whole components puts "a/z" before "a b/c"; comparing the full strings would
        // not, since a space sorts before '/'.
        if (a_part != b_part) return a_part < b_part;
        // All components so far are equal. The path that ends first is less: "a" comes before
        // "a/b", and two equal paths give false both ways, as std::sort requires.
        if (a_end == std::string_view::npos || b_end == std::string_view::npos) {
            return a_end == std::string_view::npos && b_end != std::string_view::npos;
        }
        a.remove_prefix(a_end + 1);
        b.remove_prefix(b_end + 1);
    }
}

}  // namespace ostavel
