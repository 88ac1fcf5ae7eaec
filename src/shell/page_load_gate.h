#pragma once
// Scripts for the page that come before it has loaded wait for it: run earlier, they would land
// on the blank document that precedes the page and be lost (a reveal at start-up, for one).
// Used on the UI thread only.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ostavel {

class PageLoadGate {
public:
    using Run = std::function<void(const std::string& script)>;
    explicit PageLoadGate(Run run) : run_(std::move(run)) {}

    // Runs `script` at once if the page has loaded, else keeps it until it has.
    void submit(std::string script);
    // The page has loaded: the kept scripts run in the order they came.
    void page_loaded();
    // The page is gone (its process ended) and loads anew: scripts wait again until it has.
    void page_lost();

private:
    Run run_;
    bool loaded_ = false;
    std::vector<std::string> waiting_;
};

}  // namespace ostavel
