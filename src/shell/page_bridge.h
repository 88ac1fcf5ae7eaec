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
    // or a malformed message, is dropped unanswered.
    void receive(std::string_view source, std::string_view text);

    // From any thread.
    void emit(std::string_view event, std::string_view json_payload) override;

private:
    EmbeddedOrigin origin_;
    CommandHandler commands_;
    Picker picker_;
    std::atomic<PageEngine*> engine_ = nullptr;
};

}  // namespace ostavel
