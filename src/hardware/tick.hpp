#pragma once
// One tick of a session: the connector's samples mapped to the profile's channel roles, then
// condensed into the RoastTick that the live roast draws, with per-session smoothing and rate of
// rise. Everything here runs on the session thread.
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hardware/profile.hpp"
#include "hardware/telemetry.hpp"

namespace brovika::hardware {

using SteadyTime = std::chrono::steady_clock::time_point;

// Kept across reconnects for the life of the session thread.
struct SessionTickState {
    SteadyTime start;
    std::deque<std::pair<double, double>> ror_history;  // (seconds, smoothed bean temperature)
    std::map<std::string, double> smoothing_memory;     // "bt", "et"
    double smoothing = 0.0;
    double ror_window_seconds = 15.0;
};

SessionTickState new_tick_state(const HardwareProfile& profile, SteadyTime start);

struct RoastTick {
    std::int64_t timestamp_ms = 0;
    float elapsed_seconds = 0.0F;
    std::optional<float> bt_c;
    std::optional<float> et_c;
    std::optional<float> inlet_c;
    std::optional<float> stack_c;
    std::optional<float> drum_c;
    std::optional<float> air_c;
    float ror_c_per_min = 0.0F;
    std::optional<std::uint16_t> gas_pct;
    std::optional<std::uint16_t> fan_pct;
    std::optional<std::uint16_t> drum_rpm;
    SampleQuality quality = SampleQuality::disconnected;
};

// The `protocolType` that mapped samples carry for the profile's connector type.
std::string_view protocol_type_name(const HardwareProfile& profile);

// Applies the first channel map entry per channel id (name, calibration, metric; custom when
// unmapped) and stamps the profile's unit and maker fields, in place.
void map_samples(std::vector<TelemetrySample>& samples, const HardwareProfile& profile);

// Smoothed value for `key` (exponential, factor clamped to 0..0.99); remembers it.
double smooth_channel(SessionTickState& state, const std::string& key, double value);

// The tick of a mapped list; updates the smoothing memory and the rate-of-rise history.
// `now` is the session's clock, `wall_ms` the wall-clock Unix milliseconds taken last.
RoastTick build_roast_tick(const std::vector<TelemetrySample>& samples, SessionTickState& state,
                           SteadyTime now, std::int64_t wall_ms);

// Compact JSON, keys in the tick's order; non-finite numbers as null.
std::string roast_tick_json(const RoastTick& tick);

}  // namespace brovika::hardware
