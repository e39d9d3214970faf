#pragma once
// The page server: the app:// scheme, answered from the embedded assets. Only the
// application's own origin (app://main/) is served; any other host of the scheme gets 404.
#include <string_view>

#include <webkit2/webkit2.h>

#include "shell/assets.hpp"

namespace brovika::shell {

// The response to a request for `uri` (nullptr counts as foreign) with its `path`.
AssetResponse page_response(AssetTable assets, const char* uri, std::string_view path);

// Registers the scheme on the web context, secure and CORS-enabled, serving `assets`.
void register_page_scheme(WebKitWebContext* context, AssetTable assets);

}  // namespace brovika::shell
