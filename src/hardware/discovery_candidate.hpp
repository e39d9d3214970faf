#pragma once
// One device that discovery or a connector found and could connect to, as the page sees it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hardware/profile.hpp"
#include "json/writer.hpp"

namespace brovika::hardware {

enum class DiscoveryChannel : std::uint8_t { usb_serial, usb_hid, ble, modbus_tcp, phidget };
template <>
struct EnumNames<DiscoveryChannel> {
    static constexpr std::array<std::string_view, 5> names{"usb_serial", "usb_hid", "ble",
                                                           "modbus_tcp", "phidget"};
};

enum class DiscoveryConfidence : std::uint8_t { known, probable, unknown };
template <>
struct EnumNames<DiscoveryConfidence> {
    static constexpr std::array<std::string_view, 3> names{"known", "probable", "unknown"};
};

struct DiscoveryRawInfo {
    std::optional<std::string> serial_port;
    std::optional<std::uint16_t> usb_vid;
    std::optional<std::uint16_t> usb_pid;
    std::optional<std::string> usb_manufacturer;
    std::optional<std::string> usb_product;
    std::optional<std::string> usb_serial_number;
    std::optional<std::string> ble_name;
    std::optional<std::string> ble_address;
    std::optional<std::string> tcp_host;
    std::optional<std::uint16_t> tcp_port;
    std::optional<std::int32_t> phidget_device_id;
    std::optional<std::int32_t> phidget_serial;
    bool operator==(const DiscoveryRawInfo&) const = default;
};

struct DiscoveryCandidate {
    std::string id;
    DiscoveryChannel channel = DiscoveryChannel::usb_serial;
    DiscoveryConfidence confidence = DiscoveryConfidence::unknown;
    std::string display_name;
    std::optional<std::string> fingerprint_id;
    DiscoveryRawInfo raw;
    std::optional<std::string> suggested_protocol;
    bool operator==(const DiscoveryCandidate&) const = default;
};

// Every key present, absent values as null.
void write_discovery_candidate(json::Writer& w, const DiscoveryCandidate& candidate);
std::string discovery_candidates_json(const std::vector<DiscoveryCandidate>& candidates);

}  // namespace brovika::hardware
