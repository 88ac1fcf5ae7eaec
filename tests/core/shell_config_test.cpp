// Where the dock's web view may navigate.

#include "core/shell_config.h"

#include <gtest/gtest.h>

namespace ostavel {
namespace {

TEST(AllowNavigation, TheEmbeddedPageAndTheLoopbackServerOnly) {
    const EmbeddedOrigin gtk{"ostavel", ""};
    const EmbeddedOrigin webview2{"", "ostavel.localhost"};
    const std::tuple<const char*, bool, bool> cases[] = {
        // address, allowed on WebKitGTK, allowed on WebView2
        {"ostavel://localhost/index.html", true, false},
        {"OSTAVEL://app/assets/x.js", true, false},
        {"https://ostavel.localhost/index.html", false, true},
        {"http://Ostavel.LocalHost:8080/", false, true},
        {"https://127.0.0.1:8080/x", true, true},
        {"http://localhost:5173/", true, true},
        {"http://user@localhost/", true, true},
        {"https://example.com/", false, false},
        {"http://localhost@evil.example/", false, false},
        {"http://localhost.evil.example/", false, false},
        {"http://evil.example\\@localhost/", false, false},
        {"http://[::1]:5173/", false, false},
        {"http:localhost", false, false},
        {"http:///path", false, false},
        {"file:///etc/passwd", false, false},
        {"javascript:alert(1)", false, false},
        {"about:blank", false, false},
        {" http://localhost/", false, false},
        {"http://local\thost/", false, false},
        {"", false, false},
        {"localhost:5173", false, false},
    };
    for (const auto& [address, on_gtk, on_webview2] : cases) {
        EXPECT_EQ(allow_navigation(address, gtk), on_gtk) << address;
        EXPECT_EQ(allow_navigation(address, webview2), on_webview2) << address;
    }
}

}  // namespace
}  // namespace ostavel
