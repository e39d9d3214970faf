#pragma once
// The diagnostics bundle for support: one pretty-printed JSON file with sorted keys that records
// the primary session's connector and profile (secrets blanked), the current diagnostics and the
// session list, written into "Kalvetra" under the user's Pictures folder (or home folder).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/error.hpp"
#include "hardware/profile.hpp"
#include "hardware/supervisor.hpp"

namespace brovika::hardware {

// The profile's JSON form as a value tree (object keys sorted).
nlohmann::json hardware_profile_to_value(const HardwareProfile& profile);

// Blanks everything of a profile a support file must not carry: the auth token, credential
// header values, user-info and query values of the URL, and the WebSocket init payload.
void redact_profile_for_diagnostics(HardwareProfile& profile);
// "scheme://user:pass@host/p?a=1&b=2#f" -> "scheme://host/p?a=&b=#f".
std::string redact_url(const std::string& url);

// The bundle's text, keys sorted at every level, indented by two blanks, no final line feed.
std::string diagnostics_bundle_text(const HardwareSupervisor& sup, std::int64_t exported_at);

struct ExportEnv {
    std::function<std::optional<std::filesystem::path>()> pictures_dir;
    std::function<std::optional<std::filesystem::path>()> home_dir;
    std::function<std::int64_t()> now_ms;
};
ExportEnv default_export_env();

// Writes the bundle and answers the file's path. Errors: "cannot resolve output directory",
// "create folder: {}", "write bundle: {}". Two exports in one millisecond keep both files.
Result<std::filesystem::path> export_diagnostics_bundle(const HardwareSupervisor& sup,
                                                        const ExportEnv& env);

}  // namespace brovika::hardware
