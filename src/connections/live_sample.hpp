#pragma once
// One reading of the USB-serial TC4 driver as the page receives it in "roast:sample", and the
// TC4 reply line it is made from.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// The sample of a TC4 reply line, read by the one TC4 line rule (hardware::parse_tc4_line): ET
// is ch1 and BT ch2, both needed; inlet and stack are ch3 and ch4, null when absent (or dropped
// for their range); gas and fan are the heater and fan fields as whole percent, together or
// not at all. None when the line is no TC4 reading or lacks ET or BT. Times and the rate of
// rise are the driver's to fill.
std::optional<LiveSample> tc4_sample(std::string_view line);

}  // namespace brovika::connections
