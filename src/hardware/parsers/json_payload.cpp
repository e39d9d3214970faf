#include "hardware/parsers/json_payload.hpp"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "hardware/parsers/line_parser.hpp"
#include "json/value.hpp"

namespace brovika::hardware {

namespace {

// Digits with an optional leading "+", within 64 bits.
std::optional<std::uint64_t> parse_index(std::string_view text) {
    if (text.starts_with('+')) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

const nlohmann::json* member(const nlohmann::json* current, std::string_view key) {
    if (!current->is_object()) return nullptr;
    const auto it = current->find(key);
    return it == current->end() ? nullptr : &*it;
}

}  // namespace

const nlohmann::json* json_path_lookup(const nlohmann::json& root, std::string_view path) {
    const nlohmann::json* current = &root;
    for (;;) {
        const auto dot = path.find('.');
        const std::string_view segment = path.substr(0, dot);
        const auto bracket = segment.find('[');
        if (bracket == std::string_view::npos) {
            if (!segment.empty()) current = member(current, segment);
        } else {
            const std::string_view name = segment.substr(0, bracket);
            if (!name.empty()) current = member(current, name);
            // The last character stands for the closing bracket. When "[" is itself last, or
            // the last character is not ASCII, no index can be cut out: the name alone counts.
            std::optional<std::uint64_t> index;
            if (current && bracket + 1 < segment.size() &&
                static_cast<unsigned char>(segment.back()) < 0x80U)
                index = parse_index(segment.substr(bracket + 1, segment.size() - bracket - 2));
            if (current && index) {
                if (!current->is_array() || current->size() <= *index) return nullptr;
                current = &(*current)[static_cast<std::size_t>(*index)];
            }
        }
        if (!current) return nullptr;
        if (dot == std::string_view::npos) return current;
        path.remove_prefix(dot + 1);
    }
}

std::optional<double> accepted_reading(const nlohmann::json* value) {
    if (!value || !value->is_number()) return std::nullopt;
    const auto v = json::f64_from_value(*value);
    if (!v || !std::isfinite(*v) || !in_reading_range(*v)) return std::nullopt;
    return *v;
}

HwResult<nlohmann::json> parse_json_payload(std::string_view text) {
    auto doc = json::parse_value(text);
    if (!doc)
        return hw_fail(HardwareErrorCode::parse_error, "bad JSON: " + doc.error().to_string());
    return std::move(*doc);
}

std::vector<TelemetrySample> map_json_document(const HardwareProfile& profile,
                                               const nlohmann::json& document,
                                               std::string_view device_id,
                                               std::string_view connector_type,
                                               std::uint64_t sequence) {
    std::vector<TelemetrySample> samples;
    for (const auto& entry : profile.network.json_map) {
        if (const auto v = accepted_reading(json_path_lookup(document, entry.path)))
            samples.push_back(new_telemetry_sample(device_id, connector_type, profile.id,
                                                   entry.channel_id, entry.channel_name, *v,
                                                   SampleQuality::ok, sequence));
    }
    return samples;
}

HwResult<std::vector<TelemetrySample>> map_json_payload(const HardwareProfile& profile,
                                                        std::string_view payload,
                                                        std::string_view source,
                                                        std::uint64_t sequence) {
    auto doc = parse_json_payload(payload);
    if (!doc) return tl::unexpected(std::move(doc.error()));
    return map_json_document(profile, *doc, source, source, sequence);
}

}  // namespace brovika::hardware
