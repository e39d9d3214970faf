#pragma once
// What every connector hands back: one TelemetrySample per channel reading, and HardwareError
// for every failure, with the code the session and the hardware test act on.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hardware/profile.hpp"
#include "json/writer.hpp"
#include "platform/io_error.hpp"

namespace brovika::hardware {

// The order is the stored value.
enum class SampleQuality : std::uint8_t {
    ok,
    stale,
    error,
    disconnected,
    timeout,
    invalid,
    degraded,
    simulated,
};
template <>
struct EnumNames<SampleQuality> {
    static constexpr std::array<std::string_view, 8> names{
        "ok", "stale", "error", "disconnected", "timeout", "invalid", "degraded", "simulated"};
};

enum class HardwareErrorCode : std::uint8_t {
    missing_driver,
    busy_port,
    port_not_found,
    permission_denied,
    bad_serial_config,
    modbus_timeout,  // any time-out, on every transport
    modbus_protocol,
    parse_error,
    disconnected,
    config,
    io,
};
template <>
struct EnumNames<HardwareErrorCode> {
    static constexpr std::array<std::string_view, 11> names{"missing_driver",
                                                            "busy_port",
                                                            "port_not_found",
                                                            "permission_denied",
                                                            "bad_serial_config",
                                                            "modbus_timeout",
                                                            "modbus_protocol",
                                                            "parse_error",
                                                            "disconnected",
                                                            "config",
                                                            "io"};
};

struct HardwareError {
    HardwareErrorCode code = HardwareErrorCode::io;
    std::string message;
    // The device said it is busy: the same request may succeed later on the same link.
    bool busy = false;
    bool operator==(const HardwareError&) const = default;
};

// "[code] message"
std::string format_hardware_error(const HardwareError& error);

// "{context}: {error text}", the code from the error's kind (a time-out is modbus_timeout, a
// port in use or would-block busy_port, a lost connection disconnected, ...).
HardwareError hardware_error_from_io(std::string_view context, const platform::IoError& error);
HardwareErrorCode hardware_error_code_for(platform::IoKind kind);

struct TelemetrySample {
    std::int64_t timestamp = 0;  // Unix ms
    std::string device_id;
    std::string connector_type;
    std::string machine_profile;
    std::string manufacturer;
    std::string model;
    std::string firmware_version;
    std::string protocol_type;
    std::string channel_id;
    std::string channel_name;
    Metric metric = Metric::custom;
    double value = 0.0;
    TempUnit unit = TempUnit::C;
    double raw_value = 0.0;
    SampleQuality quality = SampleQuality::ok;
    std::uint64_t sequence_number = 0;
};

// A sample as connectors make it: stamped now, metric custom, unit C, raw value = value.
TelemetrySample new_telemetry_sample(std::string_view device_id, std::string_view connector_type,
                                     std::string_view machine_profile, std::string_view channel_id,
                                     std::string_view channel_name, double value,
                                     SampleQuality quality, std::uint64_t sequence_number);

// One compact array; integral readings keep a fraction (85.0), non-finite ones are null.
void write_samples_json(json::Writer& w, const std::vector<TelemetrySample>& samples);
std::string samples_json(const std::vector<TelemetrySample>& samples);
// The member "quality" of the object under construction.
void write_sample_quality(json::Writer& w, SampleQuality quality);

}  // namespace brovika::hardware
