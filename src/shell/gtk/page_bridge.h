#pragma once
// The bridge between the page and the program on WebKitGTK: the injected script, the message
// handler that receives the page's calls, and the scripts that carry replies and events back.

#include "core/host_ports.h"
#include "shell/bridge_message.h"

#include <webkit2/webkit2.h>

#include <functional>
#include <string>

namespace ostavel {

class GtkPageBridge final : public EventSink {
public:
    using Reply = std::function<void(bool ok, std::string payload)>;
    // Runs one command call; `reply` may be called later and from any thread.
    using CommandHandler = std::function<void(BridgeCall call, Reply reply)>;

    explicit GtkPageBridge(CommandHandler handler);
    ~GtkPageBridge() override;
    GtkPageBridge(const GtkPageBridge&) = delete;
    GtkPageBridge& operator=(const GtkPageBridge&) = delete;

    // The content manager to create the web view with; it carries the script and the handler.
    WebKitUserContentManager* content_manager() const { return content_; }
    // The view the calls come from and the replies go to; `dialog_parent` owns the pickers.
    void attach(WebKitWebView* view, GtkWindow* dialog_parent);

    // From any thread.
    void emit(std::string_view event, std::string_view json_payload) override;

private:
    static void on_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self);
    void receive(const std::string& text);
    void run_script(std::string script);

    CommandHandler handler_;
    WebKitUserContentManager* content_;
    WebKitWebView* view_ = nullptr;
    GtkWindow* dialog_parent_ = nullptr;
};

}  // namespace ostavel
