#pragma once
// The values both desktop hosts build the shell from: who the program is, the dock window's
// parameters, the page's content policy and where the page may navigate.

#include <cstdint>
#include <string_view>

namespace ostavel {

struct AppIdentity {
    std::string_view product_name;  // window title and start-with-login registration name
    std::string_view version;
    std::string_view identifier;   // the key of the single-instance guard
    std::string_view description;  // also the tray tooltip
    std::string_view authors;
};

inline constexpr AppIdentity kAppIdentity{"Ostavel", "0.1.0", "com.veldor.ostavel",
                                          "Ostavel \u2014 pin your apps to the edge", "Zorvik Software"};

// The only window: hidden until the first reveal, borderless, transparent and always on top,
// never taking the focus by itself and with no taskbar button.
struct DockWindowParameters {
    std::string_view label = "main";
    std::string_view start_page = "index.html";
    std::string_view title = kAppIdentity.product_name;
    std::uint32_t initial_width = 1280;  // logical pixels, until the first placement
    std::uint32_t initial_height = 96;
    std::int32_t initial_x = 0;
    std::int32_t initial_y = 0;
    bool resizable = false;
    bool visible = false;
    bool transparent = true;  // the window and the web view's background
    bool decorations = false;
    bool shadow = false;
    bool always_on_top = true;
    bool focused = false;
    bool taskbar_button = false;
};

inline constexpr DockWindowParameters kDockWindow{};

// The page loads everything from the program's own origin; images may also be data URLs;
// inline styles are allowed, inline scripts are not. A host may add what its bridge needs.
inline constexpr std::string_view kContentPolicy =
    "default-src 'self'; img-src 'self' data:; style-src 'self' 'unsafe-inline'; script-src 'self'; "
    "connect-src 'self'";

// The UI's development server, on the loopback host.
inline constexpr std::uint16_t kDevServerPort = 5173;

// Where a host serves the embedded page: its own scheme (WebKitGTK), or an http(s) host
// (WebView2). Either may be empty.
struct EmbeddedOrigin {
    std::string_view scheme;
    std::string_view host;
};

// Whether the dock's web view may load `address`: the embedded page, or http(s) on the
// embedded host or the loopback development server; nothing else. Schemes and hosts compare
// in lower case; port and path play no part. An address the reading here cannot be sure of
// (control characters, spaces, no "//" before the host) is refused.
bool allow_navigation(std::string_view address, const EmbeddedOrigin& origin);

// Whether the page bridge serves a page shown from `address`: only the embedded page, and in a
// development build also the development server's own origin (http on the loopback host at
// kDevServerPort). Any other page the view may show, a loopback one included, gets no bridge.
bool bridge_serves_page(std::string_view address, const EmbeddedOrigin& origin, bool development_build);

}  // namespace ostavel
