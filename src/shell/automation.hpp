#pragma once
// WebDriver control (only with --automation): WebKit's automation sessions, started through
// the inspector port that WebKitWebDriver opens, get the application's views.
#include <functional>
#include <string>

#include <webkit2/webkit2.h>

namespace brovika::shell {

struct AutomationViews {
    std::function<WebKitWebView*()> main;       // the main view, its window made if need be
    std::function<WebKitWebView*()> secondary;  // a further browsing context
};

// Allows automation on `context`, before any view exists. Each session is told the
// application's name ("brovika", which the driver matches against its browserName) and
// `version`; its first browsing context is the main view, every further one a new window.
void enable_automation(WebKitWebContext* context, const std::string& version,
                       AutomationViews views);

}  // namespace brovika::shell
