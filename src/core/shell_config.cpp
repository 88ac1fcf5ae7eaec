/*
 * Decides from an address's text alone whether it may be opened and whether its page gets the
 * bridge. Both decisions refuse control characters and spaces first, then need a scheme, and only
 * then look at what follows it. Navigation compares the bare host, while the bridge compares the
 * whole authority with its port, so a page can be shown and still get no bridge.
 */
#include "core/shell_config.h"

#include <algorithm>
#include <optional>
#include <string>

namespace ostavel {
namespace {

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), ascii_lower);
    return out;
}

bool is_scheme_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
           c == '.';
}

// The scheme before the first ':', when it is one.
std::optional<std::string> scheme_of(std::string_view address) {
    auto colon = address.find(':');
    if (colon == 0 || colon == std::string_view::npos) return std::nullopt;
    std::string_view scheme = address.substr(0, colon);
    // The scheme has at least one character here, because a colon at position 0 was refused above.
    bool starts_with_letter = (scheme[0] >= 'a' && scheme[0] <= 'z') || (scheme[0] >= 'A' && scheme[0] <= 'Z');
    if (!starts_with_letter || !std::all_of(scheme.begin(), scheme.end(), is_scheme_char)) return std::nullopt;
    return lower(scheme);
}

// The host of "scheme://[user@]host[:port]/…", without user and port.
std::optional<std::string> host_of(std::string_view address) {
    auto start = address.find("://");
    if (start == std::string_view::npos) return std::nullopt;
    std::string_view authority = address.substr(start + 3);
    // A backslash ends the authority as a slash does, since web views read it so in http
    // addresses. With no such character the whole rest is kept.
    authority = authority.substr(0, authority.find_first_of("/\\?#"));
    if (auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host = authority;
    if (host.starts_with('[')) {
        // An IPv6 host keeps its brackets, so that its own colons are not taken for a port:
        // "[::1]:80" gives "[::1]". Without a closing bracket npos + 1 wraps to 0 and the host
        // comes out empty, which gives nothing.
        host = host.substr(0, host.find(']') + 1);
    } else if (auto colon = host.find(':'); colon != std::string_view::npos) {
        host = host.substr(0, colon);
    }
    if (host.empty()) return std::nullopt;
    return lower(host);
}

// The lower-case "host[:port]" of "scheme://host[:port]/…"; nothing when it carries a user.
std::optional<std::string> authority_of(std::string_view address) {
    auto start = address.find("://");
    if (start == std::string_view::npos) return std::nullopt;
    std::string_view authority = address.substr(start + 3);
    authority = authority.substr(0, authority.find_first_of("/\\?#"));
    if (authority.empty() || authority.find('@') != std::string_view::npos) return std::nullopt;
    return lower(authority);
}

bool has_control_or_space(std::string_view address) {
    // Without the cast, the bytes of non-ASCII text would be negative where char is signed and
    // would count as control characters.
    return std::any_of(address.begin(), address.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; });
}

}  // namespace

bool allow_navigation(std::string_view address, const EmbeddedOrigin& origin) {
    if (has_control_or_space(address)) return false;
    auto scheme = scheme_of(address);
    if (!scheme) return false;
    if (*scheme == "http" || *scheme == "https") {
        auto host = host_of(address);
        return host &&
               ((!origin.host.empty() && *host == lower(origin.host)) || *host == "localhost" || *host == "127.0.0.1");
    }
    return !origin.scheme.empty() && *scheme == lower(origin.scheme);
}

bool bridge_serves_page(std::string_view address, const EmbeddedOrigin& origin, bool development_build) {
    if (has_control_or_space(address)) return false;
    auto scheme = scheme_of(address);
    if (!scheme) return false;
    if (!origin.scheme.empty() && *scheme == lower(origin.scheme)) return true;
    auto authority = authority_of(address);
    if (!authority) return false;
    // The port is still in the authority, so the embedded host followed by ":8443" does not match.
    if (!origin.host.empty() && *scheme == "https" && *authority == lower(origin.host)) return true;
    std::string port = ":" + std::to_string(kDevServerPort);
    return development_build && *scheme == "http" &&
           (*authority == "localhost" + port || *authority == "127.0.0.1" + port);
}

}  // namespace ostavel
