#pragma once
// WebKit's own settings for the application's views, in one place.
#include <webkit2/webkit2.h>

namespace brovika::shell {

// The settings every view of the application shares (a new reference).
WebKitSettings* create_web_settings();

}  // namespace brovika::shell
