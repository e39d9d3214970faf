#pragma once
// The navigation policy: the view never leaves the application. Its own pages and about:blank
// load in place; a link the user followed to an address the system can open (http, https,
// mailto, tel) goes to the system's handler instead; a blob the page made itself (an exported
// file) is saved as a download and never shown; everything else is dropped.
#include <functional>
#include <string>
#include <string_view>

#include <webkit2/webkit2.h>

namespace brovika::shell {

enum class NavigationVerdict { load, open_outside, download, drop };

// `new_window`: the page asked for a new window rather than navigating the view; `followed`:
// the user clicked a link or otherwise gestured for it.
NavigationVerdict decide_navigation(std::string_view uri, bool new_window, bool followed);

using OpenOutside = std::function<void(std::string url)>;

// Applies the policy to `view`'s navigation and new-window requests; responses are left to
// WebKit. Addresses to open outside are handed to `open_outside`.
void guard_navigation(WebKitWebView* view, OpenOutside open_outside);

}  // namespace brovika::shell
