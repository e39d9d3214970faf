/*
 * Turns the page's theme mode into a GTK preference. The mode comes from the database at start-up
 * and afterwards from the page's own settings calls, which are inspected here but not answered.
 * Both ways end in follow_theme_mode.
 */
#include "app/theme.hpp"

#include <nlohmann/json.hpp>

#include "db/settings.hpp"
#include "shell/window.hpp"

namespace brovika {

namespace {
constexpr std::string_view kThemeModeKey = "theme.mode";
}

std::optional<bool> dark_variant_for(std::string_view mode) {
    if (mode == "dark") return true;
    if (mode == "light") return false;
    return std::nullopt;
}

std::optional<std::string> theme_mode_written(const bridge::Invoke& call) {
    // Looked at before parsing: other settings' values can be large, and this runs on the
    // window's thread.
    if (call.cmd != "settings_set" || call.args_json.find(kThemeModeKey) == std::string::npos)
        return std::nullopt;
    // With exceptions turned off, malformed text gives a discarded value, which the object test
    // below rejects.
    const auto args = nlohmann::json::parse(call.args_json, nullptr, false);
    if (!args.is_object()) return std::nullopt;
    const auto key = args.find("key");
    const auto value = args.find("value");
    // The text search above matches anywhere: {"key":"note","value":"theme.mode"} passes it and is
    // turned away here.
    if (key == args.end() || value == args.end() || !key->is_string() || !value->is_string() ||
        key->get_ref<const std::string&>() != kThemeModeKey)
        return std::nullopt;
    return value->get<std::string>();
}

std::string stored_theme_mode(const db::Connection& connection) {
    auto stored = db::get_setting(connection.get(), kThemeModeKey);
    if (!stored || !*stored) return "auto";
    return **stored;
}

void follow_theme_mode(std::string_view mode) {
    shell::prefer_dark_variant(dark_variant_for(mode));
}

}  // namespace brovika
