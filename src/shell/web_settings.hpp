#pragma once
// WebKit's own settings for the application's views, in one place.
#include <string_view>
#include <vector>

#include <webkit2/webkit2.h>

namespace brovika::shell {

// The settings every view of the application shares (a new reference).
WebKitSettings* create_web_settings();

// The WebKit features the views turn on, by identifier, when the page paints on the CPU or not.
std::vector<std::string_view> features_turned_on(bool cpu_painting);

// Whether this WebKit has a feature of that identifier.
bool has_feature(std::string_view identifier);

}  // namespace brovika::shell
