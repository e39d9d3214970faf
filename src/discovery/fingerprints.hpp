#pragma once
// What a USB serial port is, told from its vendor and product ids: a roaster we know, a common
// USB-serial adapter chip, or an unknown device.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "hardware/discovery_candidate.hpp"
#include "platform/serial_port.hpp"

namespace brovika::discovery {

struct KnownDevice {
    std::string_view id;
    std::string_view display_name;
    std::string_view maker;
    std::string_view models;
    std::string_view suggested_protocol;
    std::string_view ble_name_prefix;
    std::string_view default_tcp_host;
    float number = 0.0F;
    std::uint16_t usb_vid = 0;  // 0: reached by no USB id
    std::uint16_t usb_pid = 0;
    std::uint16_t tcp_port = 0;
};

struct UsbSerialChip {
    std::uint16_t usb_vid = 0;
    std::uint16_t usb_pid = 0;
    std::string_view name;
};

struct Identification {
    hardware::DiscoveryConfidence confidence = hardware::DiscoveryConfidence::unknown;
    std::optional<std::string> fingerprint_id;
    std::string display_name;
    std::optional<std::string> suggested_protocol;
};

Identification identify_usb_port(std::uint16_t vid, std::uint16_t pid,
                                 const std::optional<std::string>& manufacturer,
                                 const std::optional<std::string>& product);

// The candidate for one listed port; none for ports that are not USB and for the placeholder
// ports some systems list for incoming Bluetooth links.
std::optional<hardware::DiscoveryCandidate> usb_port_candidate(
    const platform::SerialPortInfo& port);

}  // namespace brovika::discovery
