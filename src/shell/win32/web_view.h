#pragma once
// The engine that shows the page in the dock window on Windows, chosen when the program is
// built: WebView2, or none at all (a plain strip, so that everything else runs where WebView2
// cannot, such as under Wine).

#include "shell/page_bridge.h"
#include "text/result.h"

#include <windows.h>

#include <memory>

namespace ostavel {

// The page's own origin: a host of our own under https, answered from memory.
inline constexpr EmbeddedOrigin kUiOrigin{"", "ostavel.example"};
inline constexpr const char* kUiStartPage = "https://ostavel.example/index.html";

class WebView : public PageEngine {
public:
    // The view fills the window's client area.
    virtual void fit(const RECT& client) = 0;
    // The keyboard focus into the page, where a click on it would put it.
    virtual void take_focus() = 0;
};

// The extended styles the engine needs of the dock window. WebView2 draws into a window without
// a redirection bitmap, so that what the page leaves transparent shows what lies behind; GDI
// (the plain strip) has nothing to draw into in such a window.
DWORD web_view_window_ex_style();

// The engine inside `window`, loading the start page, its messages going to `bridge` and its
// open dialogs to `picker`. Fails when the engine is missing on this machine.
Result<std::unique_ptr<WebView>> create_web_view(HWND window, PageBridge& bridge, PageBridge::Picker picker);

}  // namespace ostavel
