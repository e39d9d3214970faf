#pragma once
// One reading of the USB-serial TC4 driver as the page receives it in "roast:sample", and the
// TC4 reply line it is read from.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brovika::connections {

struct LiveSample {
    std::uint64_t timestamp_ms = 0;
    float elapsed_seconds = 0.0F;
    float bt_c = 0.0F;
    float et_c = 0.0F;
    float ror_c_per_min = 0.0F;
    std::optional<std::uint16_t> gas_pct;
    std::optional<std::uint16_t> fan_pct;
    std::optional<std::uint16_t> drum_rpm;
    std::optional<float> inlet_c;
    std::optional<float> stack_c;
    std::optional<std::uint16_t> damper_pct;
    std::uint16_t state = 0;
};

// Every key present, absent values and non-finite floats as null.
std::string live_sample_json(const LiveSample& sample);

// The numbers of a reply such as "20.5,180.2,150.7": comma-separated, each piece trimmed and read
// as a 32-bit float; pieces that do not read (empty ones too) are dropped, so the rest move up.
std::vector<float> tc4_reply_values(std::string_view line);

// The temperatures and controls of a reply's values: ambient, ET, BT, then optionally inlet,
// stack, gas and fan (the last two together or not at all). None when ET or BT is missing or
// outside -50..700 °C. Times and the rate of rise are the driver's to fill.
std::optional<LiveSample> tc4_sample(const std::vector<float>& values);

}  // namespace brovika::connections
