/*
 * Builds a JSON snapshot of the supervisor's state and writes it to a new file in the user's
 * folders. The profile is redacted before it is turned into JSON, and the parts that already have
 * compact writers are parsed back into trees so that one pretty-printed document holds them all.
 * Folders and time come through the environment functions, so a caller can replace them.
 */
#include "hardware/diagnostics_export.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/clock.hpp"
#include "core/version.hpp"
#include "hardware/profile_json.hpp"
#include "json/value.hpp"
#include "json/writer.hpp"
#include "platform/files.hpp"
#include "platform/folders.hpp"

namespace brovika::hardware {
namespace {

constexpr int kNameAttempts = 1000;

nlohmann::json tree_of(const std::string& compact) {
    auto tree = json::parse_value(compact);
    // Our own writer's output always reads back.
    return tree ? std::move(*tree) : nlohmann::json();
}

}  // namespace

nlohmann::json hardware_profile_to_value(const HardwareProfile& profile) {
    std::string text;
    write_hardware_profile(profile, text);
    return tree_of(text);
}

std::string redact_url(const std::string& url) {
    std::string out = url;
    const auto scheme = out.find("://");
    if (scheme != std::string::npos) {
        const auto start = scheme + 3;
        const auto end = out.find_first_of("/?#", start);
        const auto authority_end = end == std::string::npos ? out.size() : end;
        // Searches backwards from the end of the authority, so a password that itself contains '@'
        // goes whole, and an '@' in the path is not taken for the separator.
        const auto at = out.rfind('@', authority_end == 0 ? 0 : authority_end - 1);
        if (at != std::string::npos && at >= start) out.erase(start, at + 1 - start);
    }
    const auto query = out.find('?');
    if (query == std::string::npos) return out;
    const auto fragment = out.find('#', query);
    const auto stop = fragment == std::string::npos ? out.size() : fragment;
    std::string blanked;
    std::size_t pos = query + 1;
    // stop is the fragment's start or the end of the text. Clamping amp to it keeps an '&' in the
    // fragment from splitting pairs, and makes pos pass stop after the last pair, which ends the
    // loop.
    while (pos <= stop) {
        auto amp = out.find('&', pos);
        if (amp == std::string::npos || amp > stop) amp = stop;
        const std::string_view pair(out.data() + pos, amp - pos);
        const auto eq = pair.find('=');
        blanked += eq == std::string_view::npos ? pair : pair.substr(0, eq + 1);
        if (amp < stop) blanked += '&';
        pos = amp + 1;
    }
    return out.substr(0, query + 1) + blanked + out.substr(stop);
}

void redact_profile_for_diagnostics(HardwareProfile& profile) {
    redact_profile_secrets(profile);
    profile.network.url = redact_url(profile.network.url);
    // The first message is free text with no known fields to blank, so it is dropped whole.
    profile.network.init_payload.clear();
}

std::string diagnostics_bundle_text(const HardwareSupervisor& sup, std::int64_t exported_at) {
    auto profile = sup.primary_profile();
    // Must come before the profile is serialized below; without a profile, "activeProfile" is
    // null.
    if (profile) redact_profile_for_diagnostics(*profile);
    nlohmann::json root = nlohmann::json::object();
    root["app"] = "kalvetra-brovika";
    root["appVersion"] = std::string(kVersion);
    root["exportedAt"] = exported_at;
    const auto connector = sup.primary_session_connector();
    root["activeConnector"] =
        connector ? nlohmann::json(connector_label_lower(*connector)) : nlohmann::json();
    root["diagnostics"] = tree_of(diagnostics_json(sup.current_diagnostics()));
    root["sessions"] = tree_of(hardware_sessions_json(sup));
    root["activeProfile"] = profile ? hardware_profile_to_value(*profile) : nlohmann::json();
    return json::to_pretty_string(root);
}

ExportEnv default_export_env() {
    return {[] { return platform::pictures_dir(); }, [] { return platform::home_dir(); },
            [] { return brovika::now_ms(); }};
}

Result<std::filesystem::path> export_diagnostics_bundle(const HardwareSupervisor& sup,
                                                        const ExportEnv& env) {
    const std::string text = diagnostics_bundle_text(sup, env.now_ms());
    std::optional<std::filesystem::path> base;
    // The home folder is required even when a pictures folder exists; without pictures the home
    // folder itself is the base.
    if (auto home = env.home_dir()) {
        auto pictures = env.pictures_dir();
        base = pictures ? *pictures : *home;
    }
    if (!base) return fail("cannot resolve output directory");
    const auto dir = *base / "Kalvetra";
    if (auto made = platform::create_private_dirs(dir); !made)
        return fail("create folder: " + made.error().message());
    // A second clock reading, so the stamp in the file name can be later than "exportedAt" in the
    // text.
    const std::int64_t stamp = env.now_ms();
    auto written = platform::write_new_file_atomic(
        dir, text,
        [stamp](int n) {
            // Attempt 0 gets the plain name and later ones a suffix: with stamp 5 the names end in
            // "-5.json", "-5-1.json", "-5-2.json". The stamp stays the same for all attempts.
            return n == 0 ? fmt::format("kalvetra-diagnostics-{}.json", stamp)
                          : fmt::format("kalvetra-diagnostics-{}-{}.json", stamp, n);
        },
        kNameAttempts);
    if (!written) return fail("write bundle: " + written.error().message());
    return *written;
}

}  // namespace brovika::hardware
