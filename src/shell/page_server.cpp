/*
 * Answers the view's app requests from an asset table. register_page_scheme stores a copy of the
 * table with the web context, on_request gets the answer from page_response, and finish wraps it
 * in a WebKit response. A request whose handling throws is finished with an error.
 */
#include "shell/page_server.hpp"

#include <string>
#include <utility>

#include "shell/main_loop.hpp"
#include "shell/security.hpp"

namespace brovika::shell {
namespace {

// Moves the body to the heap and lets GBytes point into it, so the contents are not copied again;
// the string is deleted with the last reference to the bytes.
GBytes* bytes_of(std::string body) {
    auto* owned = new std::string(std::move(body));
    return g_bytes_new_with_free_func(
        owned->data(), owned->size(), [](gpointer p) { delete static_cast<std::string*>(p); },
        owned);
}

void finish(WebKitURISchemeRequest* request, AssetResponse asset) {
    // The size is taken before the body is moved away on the next line.
    auto size = static_cast<gint64>(asset.body.size());
    GBytes* bytes = bytes_of(std::move(asset.body));
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    // The stream keeps its own reference to the bytes, as the response does to the stream, so ours
    // are dropped at once.
    g_bytes_unref(bytes);
    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, size);
    g_object_unref(stream);
    webkit_uri_scheme_response_set_status(response, static_cast<guint>(asset.status),
                                          asset.status == 200 ? "OK" : nullptr);
    webkit_uri_scheme_response_set_content_type(response, asset.mime.c_str());
    if (!asset.headers.empty()) {
        // Setting headers replaces the content type given above, and with nosniff a style
        // sheet without one is dropped; so it travels in the headers too.
        SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
        soup_message_headers_append(headers, "Content-Type", asset.mime.c_str());
        for (const auto& [name, value] : asset.headers)
            soup_message_headers_append(headers, name.c_str(), value.c_str());
        // The response takes ownership of the headers, so they are not freed here.
        webkit_uri_scheme_response_set_http_headers(response, headers);
    }
    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
}

void on_request(WebKitURISchemeRequest* request, gpointer table) {
    const auto& assets = *static_cast<const AssetTable*>(table);
    // Whatever can throw happens before WebKit is handed the response.
    const bool served = guard_task("page request", [&] {
        const char* path = webkit_uri_scheme_request_get_path(request);
        finish(request,
               page_response(assets, webkit_uri_scheme_request_get_uri(request), path ? path : ""));
    });
    if (!served) {
        // A request left unfinished would hold the page's load forever.
        GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_FAILED, "internal error");
        webkit_uri_scheme_request_finish_error(request, error);
        g_error_free(error);
    }
}

}  // namespace

AssetResponse page_response(AssetTable assets, const char* uri, std::string_view path) {
    // The origin is checked before the table is looked at, so a foreign host gets the same 404
    // whether or not the path exists.
    if (uri && is_trusted_origin(uri)) return serve_asset(assets, path);
    AssetResponse refused;
    refused.status = 404;
    refused.mime = "text/plain; charset=utf-8";
    refused.body = "not found";
    return refused;
}

void register_page_scheme(WebKitWebContext* context, AssetTable assets) {
    // The context owns this copy and deletes it through the destroy notify, so on_request can use
    // the table after the caller's has gone.
    webkit_web_context_register_uri_scheme(context, "app", &on_request, new AssetTable(assets),
                                           [](gpointer p) { delete static_cast<AssetTable*>(p); });
    auto* security = webkit_web_context_get_security_manager(context);
    // Secure keeps the scheme's content from being treated as mixed content; CORS-enabled lets
    // cross-origin requests reach it under the CORS rules.
    webkit_security_manager_register_uri_scheme_as_secure(security, "app");
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "app");
}

}  // namespace brovika::shell
