#pragma once
// The bridge's access rules: which page may call, which key it must carry, which URLs leave
// the application for the system's handlers.
#include <string>
#include <string_view>

#include "core/error.hpp"

namespace brovika::shell {

inline constexpr std::string_view kAppOrigin = "app://main";

// Whether a page at `uri` is the application's own page (app://main/...). Anything else
// (another app:// host, http, file, about:blank) never reaches a command.
bool is_trusted_origin(std::string_view uri);

// Whether the web view may navigate to `uri` itself: the app's own pages and about:blank.
bool is_internal_navigation(std::string_view uri);

// A fresh per-launch invoke key: 32 bytes from the kernel's CSPRNG as 64 lower-case hex digits.
Result<std::string> make_invoke_key();

// Compares in time independent of where the texts differ. An empty expected key never matches.
bool invoke_key_matches(std::string_view expected, std::string_view given);

}  // namespace brovika::shell
