/*
 * Reads a line-based controller over a serial port, sending the parser's poll command first when
 * the dialect has one. `open` turns the profile into port settings, opens the port and splits it
 * into a read handle and a write handle. `read` then feeds bytes from the read handle through the
 * line reader and the parser to get samples. `open` must succeed before `read`, which otherwise
 * reports a disconnect. The port helpers are free functions that need only a profile or a port
 * description.
 */
#include "hardware/connectors/serial_line.hpp"

#include <fmt/format.h>

namespace brovika::hardware {

using platform::SerialOpenError;

SerialLineConnector::SerialLineConnector(const HardwareProfile& profile, SerialPortLister lister)
    : profile_(clone_hardware_profile(profile)),
      parser_(line_parser_for(profile.serial.dialect, profile.serial.csv_delimiter)),
      lister_(std::move(lister)) {
    // An empty function would throw when `discover` calls it, so the system's list takes its
    // place.
    if (!lister_) lister_ = [] { return platform::list_serial_ports(); };
}

ConnectorInfo SerialLineConnector::info() const {
    std::vector<std::string> ids;
    for (const auto& c : profile_.channels) ids.push_back(c.channel_id);
    return {std::move(ids), "usb_serial", true, true, false, true};
}

DiscoveryCandidate serial_port_candidate(const platform::SerialPortInfo& port) {
    DiscoveryCandidate c;
    c.id = port.name;
    c.channel = DiscoveryChannel::usb_serial;
    // Listing does not open the port, so nothing is known about what is attached to it.
    c.confidence = DiscoveryConfidence::unknown;
    // A USB port that reports a product shows that text; any other port shows its own name. The id
    // is the port name in both cases.
    c.display_name = port.usb && port.product ? *port.product : port.name;
    c.raw.serial_port = port.name;
    if (port.usb) {
        c.raw.usb_vid = port.vid;
        c.raw.usb_pid = port.pid;
        c.raw.usb_manufacturer = port.manufacturer;
        c.raw.usb_product = port.product;
        c.raw.usb_serial_number = port.serial_number;
    }
    c.suggested_protocol = "usb_serial";
    return c;
}

HwResult<std::vector<DiscoveryCandidate>> SerialLineConnector::discover() {
    auto ports = lister_();
    // Failing to list the ports is an error, whereas a system with no ports gives an empty
    // successful list.
    if (!ports)
        return hw_fail(HardwareErrorCode::io,
                       fmt::format("enumerate serial ports: {}", ports.error().message()));
    std::vector<DiscoveryCandidate> out;
    for (const auto& p : *ports) out.push_back(serial_port_candidate(p));
    return out;
}

platform::SerialSettings serial_settings_for(const HardwareProfile& profile) {
    const SerialConfig& cfg = profile.serial;
    platform::SerialSettings settings;
    settings.baud_rate = cfg.baud_rate;
    // 5, 6 and 7 are kept and everything else becomes 8, so both 4 and 9 end up as 8.
    settings.data_bits = cfg.data_bits >= 5 && cfg.data_bits <= 7 ? cfg.data_bits : 8;
    // Cast by number, as is the flow control below: the profile's enumerators must keep the same
    // values as the platform's, or a different setting is applied without any error.
    settings.parity = static_cast<platform::SerialParity>(cfg.parity);
    settings.stop_bits = cfg.stop_bits == 2 ? 2 : 1;
    settings.flow = static_cast<platform::SerialFlow>(cfg.flow_control);
    settings.timeout = device_timeout(profile);
    return settings;
}

HwResult<platform::SerialPort> open_profile_port(const HardwareProfile& profile,
                                                 const platform::SerialSettings& settings) {
    const std::string& path = profile.serial.port;
    // A path of nothing but white space counts as no port. Trimming is for this test only; the
    // port is opened with the path as written.
    if (trim_unicode(path).empty())
        return hw_fail(HardwareErrorCode::config, "no serial port selected");
    auto port = platform::SerialPort::open(path, settings);
    if (port) return std::move(*port);
    const SerialOpenError& e = port.error();
    const std::string message = fmt::format("{}: {}", path, e.description);
    switch (e.category) {
        case SerialOpenError::Category::not_found:
            return hw_fail(HardwareErrorCode::port_not_found, message);
        case SerialOpenError::Category::invalid_settings:
            return hw_fail(HardwareErrorCode::bad_serial_config, message);
        case SerialOpenError::Category::busy:
            return hw_fail(HardwareErrorCode::busy_port, message);
        case SerialOpenError::Category::io:
            break;
    }
    // Only the io category gets here, and the error code is then derived from the system error
    // kind.
    return tl::unexpected(hardware_error_from_io(path, platform::IoError::of_kind(e.kind)));
}

HwResult<void> SerialLineConnector::open() {
    auto port = open_profile_port(profile_, serial_settings_for(profile_));
    if (!port) return tl::unexpected(std::move(port.error()));
    // Both handles refer to the same port. The members are assigned only once the duplicate
    // exists, so a failure here leaves them as they were.
    auto second = port->duplicate();
    if (!second)
        return hw_fail(HardwareErrorCode::io,
                       fmt::format("clone serial handle: {}", second.error().text));
    reader_ = std::move(*second);
    writer_ = std::move(*port);
    // A fresh line reader drops any partial line from an earlier session, which would otherwise be
    // joined to the first new line.
    lines_ = LineReader{};
    return {};
}

void SerialLineConnector::close() {
    reader_.reset();
    writer_.reset();
}

HwResult<std::vector<TelemetrySample>> SerialLineConnector::read() {
    // Dialects without a poll command skip the write and just listen. A failed write ends the call
    // before reading, since no answer could be expected.
    if (const auto poll = parser_->poll_command(); poll && writer_) {
        if (auto sent = writer_->write(*poll); !sent)
            return tl::unexpected(hardware_error_from_io("serial write", sent.error()));
    }
    if (!reader_) return hw_fail(HardwareErrorCode::disconnected, "serial reader gone");
    auto fill = [this](char* buf, std::size_t size) { return reader_->read(buf, size); };
    return read_line_samples(lines_, fill, *parser_,
                             {"serial", profile_.serial.port, "usb_serial", profile_.id}, last_raw_,
                             sequence_);
}

std::optional<std::string> SerialLineConnector::last_raw_packet() const {
    // No line recorded yet is reported as no packet instead of an empty one.
    if (last_raw_.empty()) return std::nullopt;
    return last_raw_;
}

}  // namespace brovika::hardware
