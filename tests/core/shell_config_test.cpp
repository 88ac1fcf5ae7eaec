// Where the dock's web view may navigate, and which pages its bridge serves.

#include "core/shell_config.h"

#include <gtest/gtest.h>

namespace ostavel {
namespace {

// Runs tables of addresses through the two checks on the web view: where it may navigate, and
// which pages may use the bridge. Both judge an address by its scheme and host, and the bridge
// check is the stricter one. Navigation accepts the loopback hosts on any port, while the bridge
// takes only the development server on port 5173, over http and in a development build.
TEST(AllowNavigation, TheEmbeddedPageAndTheLoopbackServerOnly) {
    // The embedded page is recognised by a scheme of its own on WebKitGTK and by a host name on
    // WebView2, so each accepts addresses that the other refuses.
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

TEST(BridgeServesPage, OnlyTheEmbeddedPageAndTheDevServerInADevelopmentBuild) {
    const EmbeddedOrigin gtk{"ostavel", ""};
    const EmbeddedOrigin webview2{"", "ostavel.localhost"};
    // Some addresses that may be navigated to are still not served: the embedded host over plain
    // http, loopback on another port or over https, and one with a user name. 51730 shows that the
    // port is compared whole, not by its first digits.
    const std::tuple<const char*, bool, bool, bool> cases[] = {
        // address, served on WebKitGTK, on WebView2, in a development build (on either)
        {"ostavel://localhost/index.html", true, false, true},
        {"https://ostavel.localhost/index.html", false, true, true},
        {"http://ostavel.localhost/index.html", false, false, false},
        {"http://127.0.0.1:5173/", false, false, true},
        {"http://LOCALHOST:5173/src/main.tsx", false, false, true},
        {"http://127.0.0.1:8080/", false, false, false},
        {"http://127.0.0.1/", false, false, false},
        {"https://127.0.0.1:5173/", false, false, false},
        {"http://user@localhost:5173/", false, false, false},
        {"http://localhost:51730/", false, false, false},
        {"http://[::1]:5173/", false, false, false},
        {"https://example.com/", false, false, false},
        {"about:blank", false, false, false},
        {" ostavel://localhost/", false, false, false},
    };
    for (const auto& [address, on_gtk, on_webview2, in_development] : cases) {
        EXPECT_EQ(bridge_serves_page(address, gtk, false), on_gtk) << address;
        EXPECT_EQ(bridge_serves_page(address, webview2, false), on_webview2) << address;
        bool dev_gtk = bridge_serves_page(address, gtk, true);
        bool dev_webview2 = bridge_serves_page(address, webview2, true);
        // An embedded page is served on one of the two platforms only, so the column asks whether
        // either of them accepts the address.
        EXPECT_EQ(dev_gtk || dev_webview2, in_development) << address;
    }
}

}  // namespace
}  // namespace ostavel
