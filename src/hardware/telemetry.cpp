/*
 * Translates platform I/O failures into hardware errors, and builds telemetry samples and writes
 * them as JSON. A sample begins in new_telemetry_sample with the maker, firmware and protocol
 * fields empty; mapping to a profile fills those later, and the writers put out whatever the
 * sample holds at that moment. No state is kept between calls.
 */
#include "hardware/telemetry.hpp"

#include <fmt/format.h>

#include "core/clock.hpp"
#include "hardware/profile_json.hpp"

namespace brovika::hardware {

using platform::IoKind;

// The busy flag does not appear in the text, so a decision to retry has to be made on the struct.
std::string format_hardware_error(const HardwareError& error) {
    return fmt::format("[{}] {}", enum_name(error.code), error.message);
}

// Several kinds share one code, so a caller that must tell a reset from a broken pipe has only the
// message text to go by.
HardwareErrorCode hardware_error_code_for(IoKind kind) {
    using C = HardwareErrorCode;
    switch (kind) {
        case IoKind::not_found:
            return C::port_not_found;
        case IoKind::permission_denied:
            return C::permission_denied;
        case IoKind::connection_reset:
        case IoKind::connection_aborted:
        case IoKind::not_connected:
        case IoKind::broken_pipe:
            return C::disconnected;
        case IoKind::address_in_use:
        case IoKind::would_block:
            return C::busy_port;
        case IoKind::invalid_input:
            return C::bad_serial_config;
        case IoKind::timed_out:
            return C::modbus_timeout;
        // Kinds not listed above end up as io without a compiler warning; one that needs its own
        // reaction needs its own case.
        default:
            return C::io;
    }
}

// busy keeps its default of false even when the code is busy_port: the flag stands for a device's
// own answer, not for a port that is in use.
HardwareError hardware_error_from_io(std::string_view context, const platform::IoError& error) {
    return {hardware_error_code_for(error.kind), fmt::format("{}: {}", context, error.text)};
}

TelemetrySample new_telemetry_sample(std::string_view device_id, std::string_view connector_type,
                                     std::string_view machine_profile, std::string_view channel_id,
                                     std::string_view channel_name, double value,
                                     SampleQuality quality, std::uint64_t sequence_number) {
    TelemetrySample s;
    // The time is taken per sample, so readings from one poll can differ by some milliseconds.
    s.timestamp = now_ms();
    s.device_id = device_id;
    s.connector_type = connector_type;
    s.machine_profile = machine_profile;
    s.channel_id = channel_id;
    s.channel_name = channel_name;
    s.value = value;
    // Calibration in map_samples starts from raw_value, so it has to hold the reading even where
    // no channel map entry applies.
    s.raw_value = value;
    s.quality = quality;
    s.sequence_number = sequence_number;
    return s;
}

// Shared by the sample list and the roast tick, which keeps the key and the spelling of the names
// the same in both.
void write_sample_quality(json::Writer& w, SampleQuality quality) {
    w.key("quality").string(enum_name(quality));
}

void write_samples_json(json::Writer& w, const std::vector<TelemetrySample>& samples) {
    w.begin_array();
    for (const auto& s : samples) {
        w.begin_object();
        // The cast expects a time at or after 1970; a negative one would wrap to a number near
        // 2^64.
        w.key("timestamp").u64(static_cast<std::uint64_t>(s.timestamp));
        w.key("deviceId").string(s.device_id);
        w.key("connectorType").string(s.connector_type);
        w.key("machineProfile").string(s.machine_profile);
        w.key("manufacturer").string(s.manufacturer);
        w.key("model").string(s.model);
        w.key("firmwareVersion").string(s.firmware_version);
        w.key("protocolType").string(s.protocol_type);
        w.key("channelId").string(s.channel_id);
        w.key("channelName").string(s.channel_name);
        w.key("metric");
        write_metric(w, s.metric);
        w.key("value").f64(s.value);
        w.key("unit");
        write_temp_unit(w, s.unit);
        // This is the reading before calibration, so it differs from value once a slope or offset
        // has been applied.
        w.key("rawValue").f64(s.raw_value);
        write_sample_quality(w, s.quality);
        w.key("sequenceNumber").u64(s.sequence_number);
        w.end_object();
    }
    w.end_array();
}

// For callers that want the array as a whole document; write_samples_json puts the same array
// inside a larger one.
std::string samples_json(const std::vector<TelemetrySample>& samples) {
    json::Writer w;
    write_samples_json(w, samples);
    return w.take();
}

}  // namespace brovika::hardware
