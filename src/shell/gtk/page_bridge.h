#pragma once
// The page bridge's engine on WebKitGTK: the injected script, the message handler that hands
// the page's messages to the bridge, and the scripts that carry replies and events back.

#include "platform/linux/glib_owned.h"
#include "shell/page_bridge.h"
#include "shell/page_load_gate.h"

#include <webkit2/webkit2.h>

#include <string>

namespace ostavel {

class GtkPageBridge final : public PageEngine {
public:
    explicit GtkPageBridge(PageBridge& bridge);
    ~GtkPageBridge() override;
    GtkPageBridge(const GtkPageBridge&) = delete;
    GtkPageBridge& operator=(const GtkPageBridge&) = delete;

    // The content manager to create the web view with; it carries the script and the handler.
    WebKitUserContentManager* content_manager() const { return content_.get(); }
    // The view the calls come from and the replies go to; `dialog_parent` owns the pickers.
    void attach(WebKitWebView* view, GtkWindow* dialog_parent);

    void run_script(std::string script) override;

private:
    static void on_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self);
    static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
    static void on_page_process_ended(WebKitWebView* view, WebKitWebProcessTerminationReason, gpointer self);

    PageBridge& bridge_;
    GObjectPtr<WebKitUserContentManager> content_;
    WebKitWebView* view_ = nullptr;
    PageLoadGate gate_;
};

}  // namespace ostavel
