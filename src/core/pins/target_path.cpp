/*
 * Takes target text apart by characters alone, without asking the file system. file_name finds the
 * last component, and extension and stem then split that component. The views they return point
 * into the caller's text, which must outlive them.
 */
#include "core/pins/target_path.h"

#include "text/unicode.h"

#include <algorithm>

namespace ostavel {
namespace {

bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// "\\server\share" with nothing after the share.
bool is_share_only(std::string_view path) {
    if (path.size() < 2 || !is_path_separator(path[0]) || !is_path_separator(path[1])) return false;
    std::string_view rest = path.substr(2);
    auto server_end = std::find_if(rest.begin(), rest.end(), is_path_separator);
    // A server without a share, "\\server", has no file name either.
    if (server_end == rest.end()) return true;
    std::string_view after_server = rest.substr(static_cast<std::size_t>(server_end - rest.begin()) + 1);
    // "\\server\share" passes, "\\server\share\notes" does not. One separator after the share
    // would also fail the test, so file_name strips trailing ones first.
    return std::none_of(after_server.begin(), after_server.end(), is_path_separator);
}

}  // namespace

bool is_path_separator(char c) { return c == '/' || c == '\\'; }

std::string_view strip_trailing_separators(std::string_view path) {
    while (!path.empty() && is_path_separator(path.back())) path.remove_suffix(1);
    return path;
}

std::optional<std::string_view> file_name(std::string_view path) {
    std::string_view base = strip_trailing_separators(path);
    if (base.empty() || is_share_only(base)) return std::nullopt;
    auto last_separator = base.find_last_of("/\\");
    std::string_view name = last_separator == std::string_view::npos ? base : base.substr(last_separator + 1);
    // A drive prefix is looked for only without a separator, since otherwise the cut after the
    // last one has already dropped it.
    if (last_separator == std::string_view::npos && name.size() >= 2 && is_ascii_letter(name[0]) && name[1] == ':') {
        name.remove_prefix(2);  // "C:" alone is a drive; "C:notes" names "notes" on drive C
    }
    if (name.empty()) return std::nullopt;
    return name;
}

std::optional<std::string_view> extension(std::string_view name) {
    auto dot = name.rfind('.');
    // The last dot counts: "a.tar.gz" gives "gz", and ".profile.bak" gives "bak".
    if (dot == std::string_view::npos || dot == 0 || name == "..") return std::nullopt;
    return name.substr(dot + 1);
}

std::string_view stem(std::string_view name) {
    auto ext = extension(name);
    // The 1 is the dot, so "notes." with its empty extension becomes "notes".
    return ext ? name.substr(0, name.size() - ext->size() - 1) : name;
}

bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
    // The sizes must match before std::equal runs, as it reads as many characters from `b` as `a`
    // has. Letters outside ASCII must be the same bytes.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return ascii_lower(x) == ascii_lower(y); });
}

std::string_view trim_target(std::string_view given) {
    // White space goes first, or quotes behind it would not be reached. White space inside the
    // quotes stays: `" a "` keeps a blank on each side of the a.
    std::string_view text = trim_white_space(given);
    while (!text.empty() && text.front() == '"') text.remove_prefix(1);
    while (!text.empty() && text.back() == '"') text.remove_suffix(1);
    return text;
}

std::filesystem::path path_from_text(std::string_view text) {
    // The bytes are copied unchanged; the char8_t type is what tells the path that they are UTF-8.
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string path_text(const std::filesystem::path& path) {
    std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace ostavel
