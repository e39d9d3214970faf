#include "hardware/discovery_candidate.hpp"

namespace brovika::hardware {

void write_discovery_candidate(json::Writer& w, const DiscoveryCandidate& c) {
    w.begin_object();
    w.key("id").string(c.id);
    w.key("channel").string(enum_name(c.channel));
    w.key("confidence").string(enum_name(c.confidence));
    w.key("displayName").string(c.display_name);
    w.key("fingerprintId").optional(c.fingerprint_id);
    w.key("raw").begin_object();
    w.key("serialPort").optional(c.raw.serial_port);
    w.key("usbVid").optional(c.raw.usb_vid);
    w.key("usbPid").optional(c.raw.usb_pid);
    w.key("usbManufacturer").optional(c.raw.usb_manufacturer);
    w.key("usbProduct").optional(c.raw.usb_product);
    w.key("usbSerialNumber").optional(c.raw.usb_serial_number);
    w.key("bleName").optional(c.raw.ble_name);
    w.key("bleAddress").optional(c.raw.ble_address);
    w.key("tcpHost").optional(c.raw.tcp_host);
    w.key("tcpPort").optional(c.raw.tcp_port);
    w.key("phidgetDeviceId").optional(std::optional<std::int64_t>(c.raw.phidget_device_id));
    w.key("phidgetSerial").optional(std::optional<std::int64_t>(c.raw.phidget_serial));
    w.end_object();
    w.key("suggestedProtocol").optional(c.suggested_protocol);
    w.end_object();
}

std::string discovery_candidates_json(const std::vector<DiscoveryCandidate>& candidates) {
    json::Writer w;
    w.begin_array();
    for (const auto& c : candidates) write_discovery_candidate(w, c);
    w.end_array();
    return w.take();
}

}  // namespace brovika::hardware
