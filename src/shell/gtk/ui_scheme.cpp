#include "shell/gtk/ui_scheme.h"

#include "platform/linux/glib_owned.h"
#include "shell/page_request.h"

#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <string>

namespace ostavel {
namespace {

void respond(WebKitURISchemeRequest* request, const PageResponse& answer) {
    // The bytes live as long as the program: the stream needs no copy of them.
    auto size = static_cast<gssize>(answer.body.size());
    GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_data(answer.body.data(), size, nullptr));
    GObjectPtr<WebKitURISchemeResponse> response(webkit_uri_scheme_response_new(stream.get(), size));
    std::string reason(answer.reason);
    webkit_uri_scheme_response_set_status(response.get(), static_cast<guint>(answer.status), reason.c_str());
    std::string type(answer.headers.front().second);
    webkit_uri_scheme_response_set_content_type(response.get(), type.c_str());
    // Once headers are given, WebKit takes the type from them too.
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    for (const auto& [name, value] : answer.headers) {
        soup_message_headers_append(headers, std::string(name).c_str(), std::string(value).c_str());
    }
    webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes the headers
    webkit_uri_scheme_request_finish_with_response(request, response.get());
}

void on_request(WebKitURISchemeRequest* request, gpointer) {
    const gchar* path = webkit_uri_scheme_request_get_path(request);
    respond(request, answer_page_request(embedded_ui_files(), path != nullptr ? path : ""));
}

}  // namespace

void register_ui_scheme() {
    WebKitWebContext* context = webkit_web_context_get_default();
    std::string scheme(kUiOrigin.scheme);
    webkit_web_context_register_uri_scheme(context, scheme.c_str(), on_request, nullptr, nullptr);
    // One small page from memory: the browser caches only cost memory here.
    webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
}

}  // namespace ostavel
