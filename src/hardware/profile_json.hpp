#pragma once
// Device profiles as JSON: the readers of the two forms a profile arrives in (a parsed command
// argument, and text such as an imported file) and the writers (compact for command results,
// indented for export).
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/error.hpp"
#include "hardware/profile.hpp"
#include "json/writer.hpp"

namespace brovika::hardware {

// Reads the `profile` argument of a command from its parsed value. Object members are visited
// in ascending key order (a value tree keeps each key once), missing members take their
// defaults, unknown members are ignored. On refusal the error's message is the reader's text
// without a position ("missing field `channelId`").
Result<HardwareProfile> hardware_profile_from_value(const nlohmann::json& value);

// Reads a profile document in one pass over the text: members in text order, a repeated key
// refused, every refusal with its place ("... at line 3 column 12").
Result<HardwareProfile> hardware_profile_from_text(std::string_view text);

// Appends the compact form (no whitespace, members in declaration order) to `out`.
void write_hardware_profile(const HardwareProfile& profile, std::string& out);
// Writes the profile as the next value of `w` (an element of a list of profiles, say).
void write_hardware_profile(json::Writer& w, const HardwareProfile& profile);
// The form indented by two blanks per level, without a final line feed.
std::string write_hardware_profile_pretty(const HardwareProfile& profile);

// Enumeration values written by their names as JSON strings ("C", "bt", "vendor").
void write_temp_unit(json::Writer& w, TempUnit unit);
void write_metric(json::Writer& w, Metric metric);
void write_probe_type(json::Writer& w, ProbeType probe);
// One member `"key":"tc4_ascii"` of the object under construction in `w`.
void write_dialect(json::Writer& w, std::string_view key, Dialect dialect);

}  // namespace brovika::hardware
