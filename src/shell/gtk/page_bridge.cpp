#include "shell/gtk/page_bridge.h"

#include "shell/gtk/ui_scheme.h"
#include "shell/gtk/file_picker.h"
#include "shell/gtk/ui_thread.h"
#include "shell/page_bridge_script.h"

namespace ostavel {
namespace {

constexpr char kHandlerName[] = "ostavel";

}  // namespace

GtkPageBridge::GtkPageBridge(CommandHandler handler)
    : handler_(std::move(handler)), content_(webkit_user_content_manager_new()) {
    WebKitUserScript* script =
        webkit_user_script_new(kPageBridgeScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content_, script);
    webkit_user_script_unref(script);
    g_signal_connect(content_, "script-message-received::ostavel", G_CALLBACK(on_message), this);
    webkit_user_content_manager_register_script_message_handler(content_, kHandlerName);
}

GtkPageBridge::~GtkPageBridge() {
    g_signal_handlers_disconnect_by_data(content_, this);
    g_object_unref(content_);
}

void GtkPageBridge::attach(WebKitWebView* view, GtkWindow* dialog_parent) {
    view_ = view;
    dialog_parent_ = dialog_parent;
}

void GtkPageBridge::on_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self) {
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    if (!jsc_value_is_string(value)) return;
    gchar* text = jsc_value_to_string(value);
    static_cast<GtkPageBridge*>(self)->receive(text);
    g_free(text);
}

void GtkPageBridge::receive(const std::string& text) {
    // Only the page of our own origin may call; anything that navigated elsewhere may not.
    const gchar* page = view_ != nullptr ? webkit_web_view_get_uri(view_) : nullptr;
    if (page == nullptr || !allow_navigation(page, kUiOrigin)) return;
    auto call = read_bridge_call(text);
    if (!call) return;

    std::uint64_t id = call->id;
    Reply reply = [this, id](bool ok, std::string payload) {
        run_on_ui_thread([this, id, ok, payload = std::move(payload)] { run_script(reply_script(id, ok, payload)); });
    };
    if (call->cmd == kPickerCommand) {
        open_file_picker(dialog_parent_, call->args, std::move(reply));
    } else {
        handler_(std::move(*call), std::move(reply));
    }
}

void GtkPageBridge::emit(std::string_view event, std::string_view json_payload) {
    run_on_ui_thread([this, script = event_script(event, json_payload)]() mutable { run_script(std::move(script)); });
}

void GtkPageBridge::run_script(std::string script) {
    if (view_ == nullptr) return;
    webkit_web_view_evaluate_javascript(view_, script.c_str(), static_cast<gssize>(script.size()), nullptr, nullptr,
                                        nullptr, nullptr, nullptr);
}

}  // namespace ostavel
