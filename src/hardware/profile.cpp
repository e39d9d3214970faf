#include "hardware/profile.hpp"

#include "core/secret_text.hpp"

namespace brovika::hardware {

// The defaults live in the member initialisers so that a reader filling a missing key and the
// builders below can never disagree.
HardwareProfile default_hardware_profile() { return HardwareProfile{}; }
SerialConfig default_serial_config() { return SerialConfig{}; }
ModbusConfig default_modbus_config() { return ModbusConfig{}; }
NetworkConfig default_network_config() { return NetworkConfig{}; }

HardwareProfile clone_hardware_profile(const HardwareProfile& profile) {
    // Every member is a value type, so the copy shares no storage with its source.
    return profile;
}

std::vector<ModbusRegister> clone_modbus_registers(const std::vector<ModbusRegister>& registers) {
    return registers;
}

void redact_profile_secrets(HardwareProfile& profile) {
    profile.network.auth_token.clear();
    profile.network.url = mask_url_secrets(profile.network.url, "");
    for (std::string& header : profile.network.headers) {
        // A text without a colon is no header (the HTTP connector skips it), so it is kept.
        const auto colon = header.find(':');
        if (colon == std::string::npos) continue;
        if (is_credential_name(std::string_view(header).substr(0, colon))) header.erase(colon + 1);
    }
}

}  // namespace brovika::hardware
