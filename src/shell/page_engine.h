#pragma once
// The web view the page runs in, whichever engine draws it (WebKitGTK, WebView2, or none at
// all): all the page bridge needs from it.

#include <string>

namespace ostavel {

class PageEngine {
public:
    virtual ~PageEngine() = default;
    // From any thread: runs `script` in the page on the UI thread; dropped while no page is there.
    virtual void run_script(std::string script) = 0;
};

}  // namespace ostavel
