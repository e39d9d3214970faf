#pragma once
// Devices that publish JSON documents (HTTP, WebSocket, MQTT) are read through the profile's
// JSON field map: one path into the document per channel.
#include <cstdint>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "hardware/connector.hpp"

namespace brovika::hardware {

// The value `path` leads to, or nullptr. Segments split at "."; empty ones are skipped; a
// segment "name[i]" takes member name, then element i. An index that is no unsigned decimal
// number (a[], a[-1], a[x], a[1][2], "data[") is ignored and the segment is its name alone.
const nlohmann::json* json_path_lookup(const nlohmann::json& root, std::string_view path);

// A value the map accepts as a reading: a finite JSON number within -50..1200.
std::optional<double> accepted_reading(const nlohmann::json* value);

// One whole JSON document, or parse_error "bad JSON: {reader's message}".
HwResult<nlohmann::json> parse_json_payload(std::string_view text);

// One sample per map entry whose path holds an accepted reading, in map order.
std::vector<TelemetrySample> map_json_document(const HardwareProfile& profile,
                                               const nlohmann::json& document,
                                               std::string_view device_id,
                                               std::string_view connector_type,
                                               std::uint64_t sequence);

// parse_json_payload, then map_json_document with `source` as device id and connector type.
HwResult<std::vector<TelemetrySample>> map_json_payload(const HardwareProfile& profile,
                                                        std::string_view payload,
                                                        std::string_view source,
                                                        std::uint64_t sequence);

}  // namespace brovika::hardware
