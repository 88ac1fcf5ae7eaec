#pragma once
// How the page's own origin answers a request for one of the embedded files, in every host:
// exact paths only, each answer with the page's content policy and nosniff.

#include "core/shell_config.h"
#include "shell/embedded_files.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ostavel {

struct PageResponse {
    int status = 404;
    std::string_view reason;
    std::string_view body;
    std::vector<std::pair<std::string_view, std::string_view>> headers;  // Content-Type first

    // "Name: value" lines joined by CRLF, as an HTTP response's head lists them.
    std::string header_lines() const;
};

// The answer for `path` (from the root, with its leading slash, without query or fragment).
PageResponse answer_page_request(const std::vector<EmbeddedFile>& files, std::string_view path);

// The path part of `address` when it asks the https host of `origin` for a file, else nothing:
// "https://host/assets/a.js?x#y" gives "/assets/a.js".
std::optional<std::string_view> page_path_of(std::string_view address, const EmbeddedOrigin& origin);

}  // namespace ostavel
