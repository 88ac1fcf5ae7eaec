// The page's own origin: exact paths only, every answer with the content policy and nosniff.

#include "shell/page_request.h"

#include <gtest/gtest.h>

namespace ostavel {
namespace {

const unsigned char kHtml[] = "<!doctype html>";
const unsigned char kScript[] = "export {}";
// sizeof counts the terminating NUL of the literal, so one is taken off: the script's body is the
// 9 characters of "export {}", not 10 bytes.
const std::vector<EmbeddedFile> kFiles = {
    {"/index.html", "text/html", kHtml, sizeof kHtml - 1},
    {"/assets/index-1.js", "text/javascript", kScript, sizeof kScript - 1},
};

// Returns the first value under exactly that name, as a view and not a copy, so keep the response
// alive while using it. The fallback text equals no expected value, so an absent header shows up
// as a failed comparison.
std::string_view header(const PageResponse& response, std::string_view name) {
    for (const auto& [key, value] : response.headers) {
        if (key == name) return value;
    }
    return "(missing)";
}

TEST(PageRequest, AnswersExactPathsWithTheirTypeAndTheSecurityHeaders) {
    PageResponse page = answer_page_request(kFiles, "/assets/index-1.js");
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.body, "export {}");
    // Content-Type has to come first: the 404 test below reads it by position, with front().
    EXPECT_EQ(page.headers.front().first, "Content-Type");
    EXPECT_EQ(page.headers.front().second, "text/javascript");
    EXPECT_EQ(header(page, "Content-Security-Policy"), kContentPolicy);
    EXPECT_EQ(header(page, "X-Content-Type-Options"), "nosniff");
    // The joined form puts a line break between headers and none after the last.
    EXPECT_EQ(page.header_lines(), "Content-Type: text/javascript\r\nContent-Security-Policy: " +
                                       std::string(kContentPolicy) + "\r\nX-Content-Type-Options: nosniff");
}

TEST(PageRequest, EverythingElseIsNotFoundWithTheSameHeaders) {
    // Near misses of the two known paths. A trailing slash, other letter case, a dot segment and
    // an encoded "i" (%69) are not normalised into a match, and neither "/" nor "/assets/" falls
    // back to the index page.
    for (std::string_view path : {"/", "", "/index.html/", "/INDEX.html", "/assets/../index.html", "/%69ndex.html",
                                  "index.html", "/assets/", "/missing.js"}) {
        PageResponse answer = answer_page_request(kFiles, path);
        EXPECT_EQ(answer.status, 404) << path;
        EXPECT_EQ(answer.headers.front().second, "text/plain") << path;
        EXPECT_EQ(header(answer, "X-Content-Type-Options"), "nosniff") << path;
        EXPECT_EQ(header(answer, "Content-Security-Policy"), kContentPolicy) << path;
    }
}

TEST(PageRequest, FindsThePathOnlyOnOurOwnHttpsHost) {
    constexpr EmbeddedOrigin origin{"", "ostavel.example"};
    struct Case {
        std::string_view address;
        std::optional<std::string_view> path;
    } cases[] = {
        {"https://ostavel.example/index.html", "/index.html"},
        {"HTTPS://Ostavel.Example/assets/a.js?v=2#top", "/assets/a.js"},
        {"https://ostavel.example/", "/"},
        {"https://ostavel.example", std::nullopt},
        {"https://ostavel.example?x=/index.html", std::nullopt},
        {"http://ostavel.example/index.html", std::nullopt},
        {"https://ostavel.example:8443/index.html", std::nullopt},
        {"https://user@ostavel.example/index.html", std::nullopt},
        {"https://ostavel.example.net/index.html", std::nullopt},
        {"https://localhost/index.html", std::nullopt},
    };
    // Scheme and host are compared without regard to case, and the query and fragment are cut off,
    // so the second address gives "/assets/a.js". An address with no path after the host gives
    // nullopt, not "/".
    for (const auto& c : cases) EXPECT_EQ(page_path_of(c.address, origin), c.path) << c.address;
    // With an empty host in the origin, even an address accepted above gives no path.
    EXPECT_EQ(page_path_of("https://ostavel.example/index.html", EmbeddedOrigin{"ostavel", ""}), std::nullopt);
}

}  // namespace
}  // namespace ostavel
