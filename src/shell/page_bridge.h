#pragma once
// The native side of the bridge, the same in every host: which messages of the page are
// heard, where they go, and how replies and events travel back through the page's engine.

#include "core/dock/host_ports.h"
#include "core/shell_config.h"
#include "shell/bridge_message.h"
#include "shell/page_engine.h"

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ostavel {

// A development build (cmake -DOSTAVEL_DEV_SERVER=ON) serves the UI's development server too.
#ifdef OSTAVEL_DEV_SERVER
inline constexpr bool kDevelopmentBuild = true;
#else
inline constexpr bool kDevelopmentBuild = false;
#endif

class PageBridge final : public EventSink {
public:
    // `reply` may be called later and from any thread.
    using Reply = std::function<void(bool ok, std::string payload)>;
    using CommandHandler = std::function<void(BridgeCall call, Reply reply)>;
    // The open dialog, for the options {directory, multiple}; called on the UI thread.
    using Picker = std::function<void(const JsonValue& options, Reply reply)>;

    PageBridge(EmbeddedOrigin origin, CommandHandler commands);

    // Until then the page's messages are dropped and events go nowhere.
    void attach(PageEngine& engine, Picker picker);

    // One message the page posted while its document was at `source`. Only our own page is
    // heard (bridge_serves_page): anything that navigated elsewhere, a loopback page included,
    // or a malformed message, is dropped unanswered. `files` are the paths of the files the
    // engine handed over with the message (WebView2 does for a drop's files); only the call
    // that reads a drop's paths answers them, any other call leaves them unread.
    void receive(std::string_view source, std::string_view text, std::vector<std::string> files = {});

    // From any thread.
    void emit(std::string_view event, std::string_view json_payload) override;

private:
    EmbeddedOrigin origin_;
    CommandHandler commands_;
    Picker picker_;
    std::atomic<PageEngine*> engine_ = nullptr;
};

}  // namespace ostavel
