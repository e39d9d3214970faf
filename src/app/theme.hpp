#pragma once
// The window's own parts (the menu bar) follow the page's theme: the page's mode, the setting
// "theme.mode", is read once at start-up and then taken from the page's writes of it.
#include <optional>
#include <string>
#include <string_view>

#include "bridge/invoke.hpp"
#include "db/database.hpp"

namespace brovika {

// GTK's variant for a theme mode: dark for "dark", light for "light", and for "auto" (or any
// other value, which the page reads as "auto") none: the desktop's choice.
std::optional<bool> dark_variant_for(std::string_view mode);

// The mode a call writes when it is settings_set of "theme.mode"; nullopt for any other call.
std::optional<std::string> theme_mode_written(const bridge::Invoke& call);

// The stored mode, "auto" when there is none or it cannot be read.
std::string stored_theme_mode(const db::Connection& connection);

// Main thread: asks GTK for the variant of `mode` (shell::prefer_dark_variant).
void follow_theme_mode(std::string_view mode);

}  // namespace brovika
