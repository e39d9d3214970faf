#include "commands/hardware.hpp"

#include "hardware/presets.hpp"
#include "hardware/profile_json.hpp"
#include "json/writer.hpp"

namespace brovika::commands {

Result<std::string> hardware_presets() {
    json::Writer w;
    w.begin_array();
    for (const auto& preset : hardware::builtin_presets())
        hardware::write_hardware_profile(w, preset);
    w.end_array();
    return w.take();
}

Result<std::string> hardware_profile_validate(const std::string& json) {
    auto profile = hardware::hardware_profile_from_text(json);
    if (!profile) return fail("invalid profile JSON: " + profile.error().message());
    std::string out;
    hardware::write_hardware_profile(*profile, out);
    return out;
}

Result<std::string> hardware_profile_export(hardware::HardwareProfile profile) {
    hardware::redact_profile_secrets(profile);
    std::string out;
    json::append_string(out, hardware::write_hardware_profile_pretty(profile));
    return out;
}

}  // namespace brovika::commands
