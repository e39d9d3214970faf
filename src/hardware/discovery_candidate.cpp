#include "hardware/discovery_candidate.hpp"

namespace brovika::hardware {

namespace {

void text_or_null(json::Writer& w, std::string_view key, const std::optional<std::string>& v) {
    w.key(key);
    if (v)
        w.string(*v);
    else
        w.null();
}

template <class Int>
void int_or_null(json::Writer& w, std::string_view key, const std::optional<Int>& v) {
    w.key(key);
    if (v)
        w.i64(*v);
    else
        w.null();
}

}  // namespace

void write_discovery_candidate(json::Writer& w, const DiscoveryCandidate& c) {
    w.begin_object();
    w.key("id").string(c.id);
    w.key("channel").string(enum_name(c.channel));
    w.key("confidence").string(enum_name(c.confidence));
    w.key("displayName").string(c.display_name);
    text_or_null(w, "fingerprintId", c.fingerprint_id);
    w.key("raw").begin_object();
    text_or_null(w, "serialPort", c.raw.serial_port);
    int_or_null(w, "usbVid", c.raw.usb_vid);
    int_or_null(w, "usbPid", c.raw.usb_pid);
    text_or_null(w, "usbManufacturer", c.raw.usb_manufacturer);
    text_or_null(w, "usbProduct", c.raw.usb_product);
    text_or_null(w, "usbSerialNumber", c.raw.usb_serial_number);
    text_or_null(w, "bleName", c.raw.ble_name);
    text_or_null(w, "bleAddress", c.raw.ble_address);
    text_or_null(w, "tcpHost", c.raw.tcp_host);
    int_or_null(w, "tcpPort", c.raw.tcp_port);
    int_or_null(w, "phidgetDeviceId", c.raw.phidget_device_id);
    int_or_null(w, "phidgetSerial", c.raw.phidget_serial);
    w.end_object();
    text_or_null(w, "suggestedProtocol", c.suggested_protocol);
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
