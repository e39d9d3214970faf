#include "connections/live_sample.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "hardware/parsers/line_parser.hpp"
#include "json/writer.hpp"

namespace brovika::connections {

namespace {

// A decimal float with an optional sign, or a word for infinity or not-a-number; the whole
// piece or nothing.
std::optional<float> read_f32(std::string_view piece) {
    if (piece.size() > 1 && piece[0] == '+' && piece[1] != '-' && piece[1] != '+')
        piece.remove_prefix(1);
    if (piece.empty() || piece.find('(') != std::string_view::npos) return std::nullopt;
    float value = 0.0F;
    const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (ec != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
    return value;
}

bool in_range(float c) { return c >= -50.0F && c <= 700.0F; }

// Nearest whole percent, halves away from zero, kept to 0..100; not-a-number is 0.
std::uint16_t percent(float v) {
    if (std::isnan(v)) return 0;
    return static_cast<std::uint16_t>(std::clamp(std::round(v), 0.0F, 100.0F));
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

std::vector<float> tc4_reply_values(std::string_view line) {
    std::vector<float> values;
    std::string_view rest = hardware::trim_unicode(line);
    for (;;) {
        const auto comma = rest.find(',');
        if (auto v = read_f32(hardware::trim_unicode(rest.substr(0, comma)))) values.push_back(*v);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return values;
}

std::optional<LiveSample> tc4_sample(const std::vector<float>& values) {
    if (values.size() < 3 || !in_range(values[2]) || !in_range(values[1])) return std::nullopt;
    LiveSample s;
    s.bt_c = values[2];
    s.et_c = values[1];
    if (values.size() >= 4) s.inlet_c = values[3];
    if (values.size() >= 5) s.stack_c = values[4];
    if (values.size() >= 7) {
        s.gas_pct = percent(values[5]);
        s.fan_pct = percent(values[6]);
    }
    return s;
}

}  // namespace brovika::connections
