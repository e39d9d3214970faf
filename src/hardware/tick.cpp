/*
 * Turns one poll's samples into a single roast tick and its JSON. map_samples has to run first,
 * because build_roast_tick finds its channels by the metric and converts by the unit set there.
 * The session state links one tick to the next through the smoothing memory and the temperature
 * history, so the ticks of a session must be built in time order.
 */
#include "hardware/tick.hpp"

#include <algorithm>
#include <cmath>

#include "json/writer.hpp"

namespace brovika::hardware {

// The two signal settings are copied once, so later changes to the profile do not reach a running
// state. With history and memory empty, the first temperature passes unsmoothed and its computed
// rate is 0.
SessionTickState new_tick_state(const HardwareProfile& profile, SteadyTime start) {
    SessionTickState s;
    s.start = start;
    s.smoothing = profile.signal.smoothing;
    s.ror_window_seconds = profile.signal.ror_window_seconds;
    return s;
}

std::string_view protocol_type_name(const HardwareProfile& profile) {
    // There is no default case, so the compiler can warn when a connector type is added; the empty
    // name below is only for a value outside the enum.
    switch (profile.connector) {
        case ConnectorType::simulated:
            return "simulated";
        case ConnectorType::usb_serial:
        case ConnectorType::generic_vendor:
            return enum_name(profile.serial.dialect);
        case ConnectorType::modbus_rtu:
            return "modbus_rtu";
        case ConnectorType::modbus_tcp:
        case ConnectorType::plc_gateway:
            return "modbus_tcp";
        case ConnectorType::tcp_socket:
        case ConnectorType::udp:
            return enum_name(profile.network.stream_dialect);
        case ConnectorType::http_polling:
            return "json";
        case ConnectorType::web_socket:
            return "websocket";
        case ConnectorType::mqtt:
            return "mqtt";
        case ConnectorType::ble_gatt:
            return "ble_gatt";
        case ConnectorType::phidget:
            return "phidget";
    }
    return "";
}

void map_samples(std::vector<TelemetrySample>& samples, const HardwareProfile& profile) {
    const std::string protocol(protocol_type_name(profile));
    for (auto& s : samples) {
        const auto entry =
            std::find_if(profile.channels.begin(), profile.channels.end(),
                         [&](const ChannelMap& c) { return c.channel_id == s.channel_id; });
        if (entry != profile.channels.end()) {
            s.channel_name = entry->channel_name;
            // Calibration reads raw_value and leaves it alone, so mapping the same list twice
            // gives the same result. A raw 200 with slope 1.02 and offset -1.5 becomes 202.5.
            s.value = s.raw_value * entry->calibration_slope + entry->calibration_offset;
            s.metric = entry->metric.value_or(Metric::custom);
        } else {
            // An unmapped sample keeps its name and value, but as custom it fills no field of the
            // tick.
            s.metric = Metric::custom;
        }
        // This labels the value and converts nothing: readings are taken to be in the profile's
        // unit already, and celsius converts later.
        s.unit = profile.temp_unit;
        s.manufacturer = profile.manufacturer;
        s.model = profile.model;
        s.firmware_version = profile.register_map.controller_version;
        s.protocol_type = protocol;
    }
}

double smooth_channel(SessionTickState& state, const std::string& key, double value) {
    // The upper bound leaves each new reading a weight of at least 1 percent, so the output cannot
    // freeze at its first value.
    const double a = std::clamp(state.smoothing, 0.0, 0.99);
    double y = value;
    // With factor 0.5, a remembered 200 and a new 210 give 205. A first reading, or factor 0,
    // passes through unchanged and is still remembered.
    if (const auto it = state.smoothing_memory.find(key);
        a > 0.0 && it != state.smoothing_memory.end())
        y = it->second * a + value * (1.0 - a);
    state.smoothing_memory[key] = y;
    return y;
}

namespace {

// When two channels have the same role, the earlier in the list wins. The pointer is valid only
// while the vector stays unchanged.
const TelemetrySample* first_of(const std::vector<TelemetrySample>& samples, Metric metric) {
    for (const auto& s : samples)
        if (s.metric == metric) return &s;
    return nullptr;
}

// A missing channel stays empty instead of reading as 0 degrees. For example, 392 °F gives (392 -
// 32) * 5 / 9 = 200 °C.
std::optional<float> celsius(const TelemetrySample* s) {
    if (!s) return std::nullopt;
    const double c = s->unit == TempUnit::F ? (s->value - 32.0) * 5.0 / 9.0 : s->value;
    return static_cast<float>(c);
}

std::optional<std::uint16_t> percent(const TelemetrySample* s) {
    if (!s) return std::nullopt;
    // NaN passes through clamp, and converting it to an integer is undefined, so it is caught
    // first. Other values are cut, not rounded: 99.9 gives 99 and 130 gives 100.
    if (std::isnan(s->value)) return std::uint16_t{0};
    return static_cast<std::uint16_t>(std::trunc(std::clamp(s->value, 0.0, 100.0)));
}

// The ranking is separate from the enum's order, which is fixed as the stored value. With
// simulated at the bottom, a tick counts as simulated only if every sample considered is.
int severity(SampleQuality q) {
    switch (q) {
        case SampleQuality::disconnected:
            return 7;
        case SampleQuality::error:
            return 6;
        case SampleQuality::invalid:
            return 5;
        case SampleQuality::timeout:
            return 4;
        case SampleQuality::stale:
            return 3;
        case SampleQuality::degraded:
            return 2;
        case SampleQuality::ok:
            return 1;
        case SampleQuality::simulated:
            return 0;
    }
    return 0;
}

// A new temperature metric must be added here, or its quality is ignored whenever another
// temperature is present.
bool is_temperature(Metric m) {
    switch (m) {
        case Metric::bt:
        case Metric::et:
        case Metric::ibts:
        case Metric::exhaust:
        case Metric::inlet:
        case Metric::drum:
        case Metric::ambient:
        case Metric::cooling_tray:
            return true;
        default:
            return false;
    }
}

SampleQuality tick_quality(const std::vector<TelemetrySample>& samples) {
    const bool any_temperature = std::any_of(
        samples.begin(), samples.end(), [](const auto& s) { return is_temperature(s.metric); });
    if (samples.empty()) return SampleQuality::disconnected;
    SampleQuality kept = SampleQuality::simulated;
    for (const auto& s : samples) {
        // Once there is a temperature, only temperatures decide: a good bean reading with a
        // timed-out gas channel still gives ok. Without one, every sample counts.
        if (any_temperature && !is_temperature(s.metric)) continue;
        if (severity(s.quality) > severity(kept)) kept = s.quality;
    }
    return kept;
}

// A rate reported by the device wins, and the history gets no point in that tick. Otherwise the
// result is the slope of a least-squares line through the recent bean temperatures, in degrees per
// minute.
float rate_of_rise(const std::vector<TelemetrySample>& samples, SessionTickState& state,
                   float elapsed, std::optional<float> bt) {
    if (const auto* ror = first_of(samples, Metric::ror)) return static_cast<float>(ror->value);
    if (!bt) return 0.0F;
    const double now = static_cast<double>(elapsed);
    state.ror_history.emplace_back(now, static_cast<double>(*bt));
    // The window is at least one second. With 15 s at time 40 the cutoff is 25: a point at 24.9 is
    // dropped, one at exactly 25 stays.
    const double cutoff = now - std::max(state.ror_window_seconds, 1.0);
    while (state.ror_history.size() > 1 && cutoff > state.ror_history.front().first)
        state.ror_history.pop_front();
    const auto n = static_cast<double>(state.ror_history.size());
    if (state.ror_history.size() < 2) return 0.0F;
    double st = 0, sy = 0, stt = 0, sty = 0;
    for (const auto& [t, y] : state.ror_history) {
        st += t;
        sy += y;
        stt += t * t;
        sty += t * y;
    }
    const double den = n * stt - st * st;
    // The denominator vanishes when the times coincide. For two points it is their distance
    // squared, so points less than about 32 microseconds apart give 0 instead of a wild slope.
    if (std::abs(den) < 1e-9) return 0.0F;
    // The points (0, 200), (1, 200.2), (2, 200.4) give (3 * 601 - 3 * 600.6) / 6 = 0.2 per second,
    // hence 12 per minute.
    return static_cast<float>((n * sty - st * sy) / den * 60.0);
}

}  // namespace

RoastTick build_roast_tick(const std::vector<TelemetrySample>& samples, SessionTickState& state,
                           SteadyTime now, std::int64_t wall_ms) {
    RoastTick t;
    const auto since = now - state.start;
    const auto whole = std::chrono::duration_cast<std::chrono::seconds>(since);
    const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(since - whole);
    t.elapsed_seconds =
        static_cast<float>(whole.count()) + static_cast<float>(nanos.count()) / 1e9F;
    t.bt_c = celsius(first_of(samples, Metric::bt));
    t.et_c = celsius(first_of(samples, Metric::et));
    t.inlet_c = celsius(first_of(samples, Metric::ibts));
    // The inlet channel is used only when no ibts channel exists.
    if (!t.inlet_c) t.inlet_c = celsius(first_of(samples, Metric::inlet));
    t.stack_c = celsius(first_of(samples, Metric::exhaust));
    // The drum metric is a temperature (°C, converted from °F like the others). The metric list
    // has no drum-speed role, so no channel reports a speed and drumRpm stays null rather than
    // reading a hot drum as revolutions.
    t.drum_c = celsius(first_of(samples, Metric::drum));
    t.air_c = celsius(first_of(samples, Metric::ambient));
    const auto* gas = first_of(samples, Metric::gas);
    // Power stands in only when there is no gas channel at all; a gas reading of 0 is kept.
    t.gas_pct = percent(gas ? gas : first_of(samples, Metric::power));
    t.fan_pct = percent(first_of(samples, Metric::airflow));
    // Smoothing follows the conversion, so the memory is in °C, and comes before rate_of_rise,
    // which must see the smoothed value. A missing channel leaves its memory untouched, and
    // smoothing resumes from there.
    if (t.bt_c)
        t.bt_c = static_cast<float>(smooth_channel(state, "bt", static_cast<double>(*t.bt_c)));
    if (t.et_c)
        t.et_c = static_cast<float>(smooth_channel(state, "et", static_cast<double>(*t.et_c)));
    t.ror_c_per_min = rate_of_rise(samples, state, t.elapsed_seconds, t.bt_c);
    t.quality = tick_quality(samples);
    t.timestamp_ms = wall_ms;
    return t;
}

// Every key is written on each tick, with null for an absent reading, so the object's shape stays
// fixed.
std::string roast_tick_json(const RoastTick& tick) {
    json::Writer w;
    w.begin_object();
    w.key("timestampMs").i64(tick.timestamp_ms);
    w.key("elapsedSeconds").f32(tick.elapsed_seconds);
    w.key("btC").optional(tick.bt_c);
    w.key("etC").optional(tick.et_c);
    w.key("inletC").optional(tick.inlet_c);
    w.key("stackC").optional(tick.stack_c);
    w.key("drumC").optional(tick.drum_c);
    w.key("airC").optional(tick.air_c);
    w.key("rorCPerMin").f32(tick.ror_c_per_min);
    w.key("gasPct").optional(tick.gas_pct);
    w.key("fanPct").optional(tick.fan_pct);
    w.key("drumRpm").optional(tick.drum_rpm);
    write_sample_quality(w, tick.quality);
    w.end_object();
    return w.take();
}

}  // namespace brovika::hardware
