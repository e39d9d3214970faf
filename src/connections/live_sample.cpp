/*
 * Turns one TC4 reply line into a sample and a sample into the JSON text the page receives.
 * Parsing fills only what the line carries; the clock values and rate of rise must be set by the
 * caller before the sample is written out.
 */
#include "connections/live_sample.hpp"

#include <algorithm>
#include <cmath>

#include "hardware/parsers/tc4.hpp"
#include "json/writer.hpp"

namespace brovika::connections {

namespace {

// Nearest whole percent, halves away from zero, kept to 0..100; not-a-number is 0.
std::uint16_t percent(double v) {
    // Must come before the clamp, which passes not-a-number through; converting that to an integer
    // is undefined.
    if (std::isnan(v)) return 0;
    return static_cast<std::uint16_t>(std::clamp(std::round(v), 0.0, 100.0));
}

std::optional<float> as_float(const std::optional<double>& v) {
    if (!v) return std::nullopt;
    return static_cast<float>(*v);
}

}  // namespace

std::string live_sample_json(const LiveSample& s) {
    json::Writer w;
    w.begin_object();
    w.key("timestampMs").u64(s.timestamp_ms);
    w.key("elapsedSeconds").f32(s.elapsed_seconds);
    w.key("btC").f32(s.bt_c);
    w.key("etC").f32(s.et_c);
    w.key("rorCPerMin").f32(s.ror_c_per_min);
    w.key("gasPct").optional(s.gas_pct);
    w.key("fanPct").optional(s.fan_pct);
    w.key("drumRpm").optional(s.drum_rpm);
    w.key("inletC").optional(s.inlet_c);
    w.key("stackC").optional(s.stack_c);
    w.key("damperPct").optional(s.damper_pct);
    w.key("state").u64(s.state);
    w.end_object();
    return w.take();
}

std::optional<LiveSample> tc4_sample(std::string_view line) {
    const auto tc4 = hardware::parse_tc4_line(line);
    if (!tc4) return std::nullopt;
    // The binding follows channel order, so ET comes before BT; swapping the names would swap the
    // two temperatures unnoticed.
    const auto& [et, bt, inlet, stack] = tc4->channels;
    if (!et || !bt) return std::nullopt;
    LiveSample s;
    s.bt_c = static_cast<float>(*bt);
    s.et_c = static_cast<float>(*et);
    s.inlet_c = as_float(inlet);
    s.stack_c = as_float(stack);
    // Heater 62.5 with fan 40.2 gives 63 and 40; a heater value without a fan value leaves both
    // empty.
    if (tc4->heater && tc4->fan) {
        s.gas_pct = percent(*tc4->heater);
        s.fan_pct = percent(*tc4->fan);
    }
    return s;
}

}  // namespace brovika::connections
