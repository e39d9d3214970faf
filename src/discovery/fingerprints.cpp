/*
 * Turns one listed serial port into a discovery candidate by looking its USB ids up in two fixed
 * tables. usb_port_candidate filters the port and passes its ids on to identify_usb_port, which
 * tries the device rows, then the adapter chips, and falls back to the texts the port itself
 * reports. No state is kept between calls, so equal ports give equal answers.
 */
#include "discovery/fingerprints.hpp"

#include <fmt/format.h>

namespace brovika::discovery {

namespace {

// The values are matched to the fields of KnownDevice by position, so a field moved or inserted
// there shifts them in every row.
constexpr KnownDevice kKnown[] = {
    {"aillio_bullet_r1", "Aillio Bullet R1", "Aillio", "Bullet R1, Bullet R1 IBTS", "usb_hid", "",
     "", 1.0F, 0x0483, 0x5741, 0},
    {"aillio_bullet_r2", "Aillio Bullet R2", "Aillio", "Bullet R2", "usb_hid", "", "", 2.0F, 0x0483,
     0xa27e, 0},
    {"loring_s15", "Loring S15 / S35", "Loring",
     "S7 Nighthawk, S15 Falcon, S35 Kestrel, S70 Peregrine", "modbus_tcp", "", "192.168.1.50",
     15.0F, 0, 0, 502},
    {"giesen_w_series", "Giesen W-series", "Giesen", "W1A, W6A, W15A, W30A, W45A", "modbus_tcp", "",
     "", 15.0F, 0, 0, 502},
    {"probat_p_series", "Probat P-series", "Probat", "P05, P12, P25, P60", "modbus_tcp", "", "",
     25.0F, 0, 0, 502},
    {"mill_city_mcr", "Mill City MCR (digital panel)", "Mill City", "MCR-3, MCR-6, MCR-15, MCR-30",
     "modbus_rtu", "", "", 15.0F, 0, 0, 0},
    {"santoker_ble", "Santoker (BLE)", "Santoker", "R500, R1000, R3500", "ble", "Santoker_", "",
     1.0F, 0, 0, 0},
    {"phidget_1048_thermocouple", "Phidget 1048 (4-channel K-type)", "Phidget", "1048", "phidget",
     "", "", 0.0F, 0, 0, 0},
};

// A chip match tells how the port is wired, not what stands behind it, so it yields a probable
// answer without a fingerprint id.
constexpr UsbSerialChip kChips[] = {
    {0x10c4, 0xea60, "Silicon Labs CP210x"}, {0x0403, 0x6001, "FTDI FT232"},
    {0x0403, 0x6015, "FTDI FT231"},          {0x1a86, 0x7523, "WinChipHead CH340"},
    {0x067b, 0x2303, "Prolific PL2303"},
};

}  // namespace

Identification identify_usb_port(std::uint16_t vid, std::uint16_t pid,
                                 const std::optional<std::string>& manufacturer,
                                 const std::optional<std::string>& product) {
    using hardware::DiscoveryConfidence;
    // A vendor id of 0 is no id at all: it must not match the rows that have none.
    if (vid != 0) {
        for (const auto& row : kKnown) {
            // Both ids must agree: 0x0483 stands in two rows, and only 0x5741 or 0xa27e tells them
            // apart.
            if (row.usb_vid == vid && row.usb_pid == pid)
                return {DiscoveryConfidence::known, std::string(row.id),
                        std::string(row.display_name), std::string(row.suggested_protocol)};
        }
    }
    // No check for a zero vendor id is needed here, since each chip row has a real one.
    for (const auto& chip : kChips) {
        if (chip.usb_vid == vid && chip.usb_pid == pid) {
            std::string name(chip.name);
            if (product) name += " \u2014 " + *product;
            return {DiscoveryConfidence::probable, std::nullopt, std::move(name), "modbus_rtu"};
        }
    }
    // With neither text the ids make the name, padded to four hex digits: 0x1a86 and 0x00ab give
    // "USB device 1a86:00ab".
    std::string name = product        ? *product
                       : manufacturer ? *manufacturer
                                      : fmt::format("USB device {:04x}:{:04x}", vid, pid);
    return {DiscoveryConfidence::unknown, std::nullopt, std::move(name), std::nullopt};
}

std::optional<hardware::DiscoveryCandidate> usb_port_candidate(
    const platform::SerialPortInfo& port) {
    if (port.name.find("Bluetooth-Incoming-Port") != std::string::npos) return std::nullopt;
    if (!port.usb) return std::nullopt;
    // A USB port without ids goes on with 0, matches no row and still becomes a candidate of
    // unknown confidence.
    const std::uint16_t vid = port.vid.value_or(0);
    const std::uint16_t pid = port.pid.value_or(0);
    auto found = identify_usb_port(vid, pid, port.manufacturer, port.product);
    hardware::DiscoveryCandidate c;
    // The id rests on the port name alone, and scans compare candidates by it.
    c.id = "usb-serial:" + port.name;
    c.channel = hardware::DiscoveryChannel::usb_serial;
    c.confidence = found.confidence;
    c.display_name = std::move(found.display_name);
    c.fingerprint_id = std::move(found.fingerprint_id);
    c.suggested_protocol = std::move(found.suggested_protocol);
    c.raw.serial_port = port.name;
    c.raw.usb_vid = vid;
    c.raw.usb_pid = pid;
    c.raw.usb_manufacturer = port.manufacturer;
    c.raw.usb_product = port.product;
    c.raw.usb_serial_number = port.serial_number;
    return c;
}

}  // namespace brovika::discovery
