/*
 * Carries text between the web page and the PageBridge. The content manager gets its script and
 * message handler first, because the web view is created with it; attach then supplies that view.
 * Page messages go straight to the bridge with the page's address, while scripts for the page hop
 * to the UI thread and pass through the gate, which the view's load and crash signals keep
 * informed.
 */
#include "shell/gtk/page_bridge.h"

#include "shell/gtk/file_picker.h"
#include "shell/gtk/ui_thread.h"
#include "shell/page_bridge_script.h"

#include <utility>

namespace ostavel {
namespace {

// The signal detail in the constructor repeats this name; change both together, or messages reach
// no handler.
constexpr char kHandlerName[] = "ostavel";

// Where the bridge script is put at all: the pages that the bridge serves (bridge_serves_page).
const gchar* const kBridgePages[] = {"ostavel://*/*",
#ifdef OSTAVEL_DEV_SERVER
                                     "http://localhost:5173/*", "http://127.0.0.1:5173/*",
#endif
                                     nullptr};

}  // namespace

GtkPageBridge::GtkPageBridge(PageBridge& bridge)
    : bridge_(bridge), content_(webkit_user_content_manager_new()), gate_([this](const std::string& script) {
          // Reads view_ when a script runs, not at construction, when it is still null. The
          // script's result and errors are not collected.
          webkit_web_view_evaluate_javascript(view_, script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                              nullptr, nullptr, nullptr, nullptr);
      }) {
    // Injected at document start, so the script is in place before the page's own scripts run. The
    // content manager keeps its own reference, so ours may end here.
    GOwned<WebKitUserScript, webkit_user_script_unref> script(
        webkit_user_script_new(kPageBridgeScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kBridgePages, nullptr));
    webkit_user_content_manager_add_script(content_.get(), script.get());
    // Connected before the handler is registered, so no message can arrive unheard.
    g_signal_connect(content_.get(), "script-message-received::ostavel", G_CALLBACK(on_message), this);
    webkit_user_content_manager_register_script_message_handler(content_.get(), kHandlerName);
}

// The web view may keep the content manager alive beyond us.
GtkPageBridge::~GtkPageBridge() { g_signal_handlers_disconnect_by_data(content_.get(), this); }

void GtkPageBridge::attach(WebKitWebView* view, GtkWindow* dialog_parent) {
    view_ = view;
    g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), this);
    g_signal_connect(view, "web-process-terminated", G_CALLBACK(on_page_process_ended), this);
    // The parent is captured as a bare pointer, so the window must outlive any picker request.
    bridge_.attach(*this, [dialog_parent](const JsonValue& options, PageBridge::Reply reply) {
        open_file_picker(dialog_parent, options, std::move(reply));
    });
}

void GtkPageBridge::on_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self) {
    auto* engine = static_cast<GtkPageBridge*>(self);
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    const gchar* page = engine->view_ != nullptr ? webkit_web_view_get_uri(engine->view_) : nullptr;
    // Without an address, or with a value that isn't a string, the message is dropped and gets no
    // reply.
    if (page == nullptr || !jsc_value_is_string(value)) return;
    GText text(jsc_value_to_string(value));
    engine->bridge_.receive(page, text.get());
}

void GtkPageBridge::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
    if (event == WEBKIT_LOAD_FINISHED) static_cast<GtkPageBridge*>(self)->gate_.page_loaded();
}

// The page is loaded again (the window does that); until it has, scripts would land on the
// blank document that precedes it.
void GtkPageBridge::on_page_process_ended(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self) {
    static_cast<GtkPageBridge*>(self)->gate_.page_lost();
}

void GtkPageBridge::run_script(std::string script) {
    run_on_ui_thread([this, script = std::move(script)]() mutable {
        // Checked on the UI thread, when the task runs: a script whose turn comes before attach is
        // discarded, not kept for later.
        if (view_ != nullptr) gate_.submit(std::move(script));
    });
}

}  // namespace ostavel
