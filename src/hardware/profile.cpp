#include "hardware/profile.hpp"

#include <algorithm>
#include <cctype>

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

namespace {

std::string lower_trimmed(std::string_view text) {
    auto not_space = [](unsigned char c) { return !std::isspace(c); };
    auto first = std::find_if(text.begin(), text.end(), not_space);
    auto last = std::find_if(text.rbegin(), text.rend(), not_space).base();
    std::string out;
    if (first < last) out.assign(first, last);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

bool is_credential_header(std::string_view name) {
    const std::string n = lower_trimmed(name);
    if (n == "authorization" || n == "proxy-authorization" || n == "cookie") return true;
    for (std::string_view part : {"token", "secret", "key", "auth"})
        if (n.find(part) != std::string::npos) return true;
    return false;
}

void redact_profile_secrets(HardwareProfile& profile) {
    profile.network.auth_token.clear();
    for (std::string& header : profile.network.headers) {
        // A text without a colon is no header (the HTTP connector skips it), so it is kept.
        const auto colon = header.find(':');
        if (colon == std::string::npos) continue;
        if (is_credential_header(std::string_view(header).substr(0, colon)))
            header.erase(colon + 1);
    }
}

}  // namespace brovika::hardware
