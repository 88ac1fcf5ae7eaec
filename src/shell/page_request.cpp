/*
 * Looks a path up among the embedded files and builds the response, and cuts that path out of a
 * full https address for hosts that are asked by address. Both work on views rather than copies: a
 * response points into the embedded data, and a path into the address it came from.
 */
#include "shell/page_request.h"

#include "text/unicode.h"

namespace ostavel {

std::string PageResponse::header_lines() const {
    std::string lines;
    for (const auto& [name, value] : headers) {
        if (!lines.empty()) lines += "\r\n";
        lines.append(name).append(": ").append(value);
    }
    return lines;
}

PageResponse answer_page_request(const std::vector<EmbeddedFile>& files, std::string_view path) {
    PageResponse response;
    const EmbeddedFile* file = find_embedded_file(files, path);
    if (file != nullptr) {
        response.status = 200;
        response.reason = "OK";
        response.body = {reinterpret_cast<const char*>(file->data), file->size};
        response.headers.emplace_back("Content-Type", file->mime_type);
    } else {
        // The status keeps its default of 404.
        response.reason = "Not Found";
        response.body = "Not Found";
        response.headers.emplace_back("Content-Type", "text/plain");
    }
    response.headers.emplace_back("Content-Security-Policy", kContentPolicy);
    response.headers.emplace_back("X-Content-Type-Options", "nosniff");
    return response;
}

std::optional<std::string_view> page_path_of(std::string_view address, const EmbeddedOrigin& origin) {
    constexpr std::string_view kHttps = "https://";
    if (origin.host.empty() || address.size() < kHttps.size() || to_lower(address.substr(0, kHttps.size())) != kHttps) {
        return std::nullopt;
    }
    std::string_view rest = address.substr(kHttps.size());
    std::size_t host_end = rest.find_first_of("/?#");
    if (host_end == std::string_view::npos || rest[host_end] != '/') return std::nullopt;
    // No user, no port: the engine asks for our host exactly as we named it.
    if (to_lower(rest.substr(0, host_end)) != to_lower(origin.host)) return std::nullopt;
    std::string_view path = rest.substr(host_end);
    // For "/a.js?x" the cut falls at 5 and leaves "/a.js"; with no query or fragment the search
    // gives npos and the whole path stays.
    return path.substr(0, path.find_first_of("?#"));
}

}  // namespace ostavel
